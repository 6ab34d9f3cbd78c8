/*
 * Computes where the timeline's strips and bars lie; timelineBarRect relies on a layout that
 * timelineLayout made for the same scene.
 */
#include "ui/draw/timeline_scene.h"

#include <algorithm>

namespace orbilo {

TimelineLayout timelineLayout(const TimelineScene& scene, double width, double height) {
    TimelineLayout l;
    // A width of 500 gives 90, while 200 would give 36 and is raised to 60.
    l.labelWidth = std::clamp(width * 0.18, 60.0, 160.0);
    l.axisHeight = 18.0;
    // Counting at least one strip avoids dividing by zero for an empty scene.
    const int strips = std::max<int>(1, static_cast<int>(scene.strips.size()));
    l.stripHeight = std::max(8.0, (height - l.axisHeight) / strips);
    l.plotLeft = l.labelWidth;
    l.plotWidth = std::max(1.0, width - l.labelWidth - 4.0);
    return l;
}

TimelineRect timelineBarRect(const TimelineLayout& l, const TimelineScene& scene, int strip, const TimelineBar& bar) {
    const double start = std::max(0.0, bar.startHours), end = std::min(scene.hours, bar.endHours);
    const double margin = std::max(1.0, l.stripHeight * 0.12);
    const double room = l.stripHeight - 2 * margin;
    // With strips 30 high, margin is 3.6 and room 22.8; a 45 degree pass takes 0.625 of that,
    // 14.25.
    const double fraction = 0.25 + 0.75 * std::clamp(bar.highestDeg / 90.0, 0.0, 1.0);
    TimelineRect r;
    r.x = l.xOf(start, scene.hours);
    r.w = std::max(2.0, l.xOf(end, scene.hours) - r.x);
    r.h = room * fraction;
    // Adding the unused room above the bar makes all bars of a strip stand on one base line.
    r.y = l.stripTop(strip) + margin + (room - r.h);
    return r;
}

}  // namespace orbilo
