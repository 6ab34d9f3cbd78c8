#pragma once
// The sample satellites (tests/data/sample.tle) over Greenwich on
// 2026-11-10 at 21:34 UTC, during a pass of the space station, each one
// settled with complete tracks as the views show them after a while.
#include <memory>
#include <vector>

#include "engine/observer_frame.h"
#include "tracking/track_slot.h"

namespace orbilo::test {

inline constexpr JulianDate kGreenwichEvening = 2461355.39861111;  // 2026-11-10 21:34 UTC

struct SampleTracking {
    JulianDate time = kGreenwichEvening;
    ObserverFrame observer;                      // Greenwich, current for time
    std::vector<std::unique_ptr<TrackSlot>> owned;  // in the file's order: ISS first
    std::vector<const TrackSlot*> tracked;
};

SampleTracking sampleOverGreenwich(JulianDate t = kGreenwichEvening);

}  // namespace orbilo::test
