#pragma once
// What the passes view shows of each upcoming pass, without the toolkit:
// the cell texts, whether the pass is under way and how far along.
#include <string>

#include "passes/upcoming_passes.h"
#include "store/settings_types.h"
#include "ui/desktop/desktop_time.h"

namespace orbilo {

enum class PassColumn {
    Start, Satellite, HighestElevation, Duration, StartAzimuth, HighestAzimuth, EndAzimuth, Quality, Count
};

struct PassRowView {
    std::string texts[static_cast<int>(PassColumn::Count)];
    bool underWay = false;
    double progress = 0.0;  // 0 at the rise, 1 at the set
};

// "in 12 min" before the rise (as the satellites view counts down), "up,
// 40 %" while under way, "over" after the set.
std::string passCountdown(const PassRecord& pass, JulianDate now);
// "4:05" minutes and seconds, "1:02:05" from an hour on.
std::string passDuration(const PassRecord& pass);
// "312° NW".
std::string azimuthText(double azimuthRad);

// Times as the window shows them (desktopTimeText).
PassRowView passRowView(const UpcomingPass& pass, PassMode mode, JulianDate now, TimeDisplay display,
                        const ZoneOffsetAt& localOffset);

}  // namespace orbilo
