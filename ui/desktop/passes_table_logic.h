#pragma once
// What the passes view shows of each upcoming pass, without the toolkit:
// the cell texts, whether the pass is under way and how far along.
#include <string>

#include "passes/upcoming_passes.h"
#include "store/settings_types.h"

namespace orbilo {

enum class PassColumn {
    Start, Satellite, HighestElevation, Duration, StartAzimuth, HighestAzimuth, EndAzimuth, Quality, Count
};

// How times are shown: in UTC, or in a zone offsetSeconds east of it (the
// offset in force at each time shown, daylight saving included).
struct TimeDisplay {
    bool utc = true;
    int offsetSeconds = 0;
};

struct PassRowView {
    std::string texts[static_cast<int>(PassColumn::Count)];
    bool underWay = false;
    double progress = 0.0;  // 0 at the rise, 1 at the set
};

// "2026-11-10 18:05:12 UTC" or "2026-11-10 19:05:12 +01:00".
std::string displayTime(JulianDate t, const TimeDisplay& display);
// "in 12 min" before the rise (as the satellites view counts down), "up,
// 40 %" while under way, "over" after the set.
std::string passCountdown(const PassRecord& pass, JulianDate now);
// "4:05" minutes and seconds, "1:02:05" from an hour on.
std::string passDuration(const PassRecord& pass);
// "312° NW".
std::string azimuthText(double azimuthRad);

PassRowView passRowView(const UpcomingPass& pass, PassMode mode, JulianDate now, const TimeDisplay& display);

}  // namespace orbilo
