#pragma once
// A fresh program clock, preferences record and observer record, installed
// as the process-wide ones while the object lives.
#include "store/app_state.h"

namespace orbilo::test {

struct TestAppState {
    ProgramClock clock;
    Prefs prefs;
    Observer observer;

    TestAppState() { setAppState(&clock, &prefs, &observer); }
    ~TestAppState() { setAppState(nullptr, nullptr, nullptr); }
    TestAppState(const TestAppState&) = delete;
    TestAppState& operator=(const TestAppState&) = delete;
};

}  // namespace orbilo::test
