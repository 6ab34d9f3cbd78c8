// The pass search over windows at dates a damaged file may hold ends. Far
// from the calendar a Julian date cannot resolve the seconds the search
// refines to, and a search there once bisected for ever; each search here
// runs in a child process with an alarm, so that such a fault fails the test
// instead of hanging it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/constants.h"
#include "engine/two_line_elements.h"
#include "passes/window_passes.h"

namespace orbilo {
namespace {

ElementSet issElements() {
    ElementSet e;
    parseTwoLineElements(e, "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996",
                         "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382");
    return e;
}

struct FarWindow {
    const char* what;
    JulianDate epoch;  // 0 keeps the element set's own
    JulianDate start;
    double days;
};

const FarWindow kFarWindows[] = {
    // An epoch day field of 211111111111, and a window at that epoch.
    {"epoch and window in year 577 million", 211113562654.5, 211113562654.5, 1.0},
    {"epoch and window at 1e15", 1e15, 1e15, 1.0},
    {"window far before the first Julian day", -1e12, -1e12, 1.0},
    {"window at 1e12, epoch as parsed", 0.0, 1e12, 1.0},
    {"window start not a number", 0.0, std::numeric_limits<double>::quiet_NaN(), 1.0},
};

TEST(PassSearchAtFarDates, Ends) {
    for (const FarWindow& w : kFarWindows) {
        SCOPED_TRACE(w.what);
        ElementSet elements = issElements();
        if (w.epoch != 0.0) elements.epochJd = w.epoch;
        ObserverFrame observer;
        observer.place.latitudeRad = 50.1 * kDegree;
        observer.place.longitudeRad = 14.4 * kDegree;
        PassSearchSettings settings;
        settings.mode = PassMode::All;
        settings.minCulmination = 0.0;
        EXPECT_EXIT(
            {
                alarm(20);
                findPassesInWindow(elements, observer, w.start, w.start + w.days, settings);
                _exit(0);
            },
            testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace orbilo
