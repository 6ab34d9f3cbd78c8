/*
 * Turns a list of passes into bars on per-satellite strips and finds the bar under a point. Scene
 * times are hours after a begin that lies half an hour before now, so drawing and hit test share
 * one scale. Each bar carries the index of its pass in the caller's list, which is what the hit
 * test returns; a scene is therefore good only with the list it was made from.
 */
#include "ui/desktop/timeline_logic.h"

#include <cmath>

#include "engine/constants.h"
#include "engine/fixed_text.h"
#include "passes/pass_summary.h"
#include "ui/desktop/passes_table_logic.h"

namespace orbilo {

TimelineScene timelineScene(const std::vector<UpcomingPass>& passes, const std::vector<std::string>& satellites,
                            JulianDate now, double hours, PassMode mode, int selected) {
    TimelineScene scene;
    scene.hours = hours;
    scene.nowHours = kTimelineLeadHours;
    const JulianDate begin = now - kTimelineLeadHours / 24.0;
    // Julian days begin at noon, so half a day is added before the fraction is taken: a begin of
    // 2460000.25 gives 0.75, that is 18 h.
    const double dayFraction = begin + 0.5 - std::floor(begin + 0.5);
    scene.startHourOfDay = dayFraction * 24.0;
    for (const std::string& name : satellites) scene.strips.push_back({name, {}});
    for (int i = 0; i < static_cast<int>(passes.size()); ++i) {
        const UpcomingPass& p = passes[i];
        const double start = (p.pass.samples[0].time - begin) * 24.0, end = (p.pass.samples[8].time - begin) * 24.0;
        // A pass that overlaps an edge is kept whole, so startHours can be negative and endHours
        // can exceed hours.
        if (end < 0 || start > hours) continue;
        for (TimelineStrip& strip : scene.strips) {
            if (strip.name != p.name) continue;
            TimelineBar bar;
            bar.startHours = start;
            bar.endHours = end;
            bar.highestDeg = p.pass.samples[highestPrincipalSample(p.pass)].elevation * kRadian;
            // The quality is asked for VisibleOnly whatever the mode; in another mode no bar is
            // marked visible.
            const char quality = passQuality(p.pass, PassMode::VisibleOnly);
            bar.visible = mode == PassMode::VisibleOnly && quality != 'D' && quality != 'N';
            bar.selected = i == selected;
            bar.pass = i;
            strip.bars.push_back(bar);
            break;
        }
    }
    return scene;
}

std::optional<int> timelinePassAt(const TimelineScene& scene, double width, double height, double x, double y) {
    const TimelineLayout layout = timelineLayout(scene, width, height);
    for (int s = 0; s < static_cast<int>(scene.strips.size()); ++s) {
        if (y < layout.stripTop(s) || y >= layout.stripTop(s + 1)) continue;
        for (const TimelineBar& bar : scene.strips[s].bars) {
            TimelineRect r = timelineBarRect(layout, scene, s, bar);
            // The whole strip's height counts, so that low bars are easy to hit.
            r.y = layout.stripTop(s);
            r.h = layout.stripHeight;
            if (r.contains(x, y)) return bar.pass;
        }
    }
    return std::nullopt;
}

std::string timelineHoverText(const UpcomingPass& p) {
    std::string text = p.name + "\n" + desktopTimeText(p.pass.samples[0].time, TimeDisplay::Utc, {}) + " to " +
                       desktopTimeText(p.pass.samples[8].time, TimeDisplay::Utc, {}).substr(11) + "\nhighest ";
    appendFixed(text, p.pass.samples[highestPrincipalSample(p.pass)].elevation * kRadian, 1);
    return text + "\xC2\xB0";
}

}  // namespace orbilo
