#pragma once
// The timeline without the toolkit: a strip per selected satellite over the
// next hours, its passes as bars, the current time as a line. The scene is
// made from the passes view's passes; hit-testing a point of the picture
// gives the pass under it. Drawing is ui/draw/draw_timeline.
#include <optional>
#include <string>
#include <vector>

#include "engine/time_base.h"
#include "passes/upcoming_passes.h"
#include "store/settings_types.h"
#include "ui/draw/timeline_scene.h"

namespace orbilo {

// The scene begins this long before now, so that the pass under way and the
// current-time line are seen.
constexpr double kTimelineLeadHours = 0.5;

// The scene over hours from a little before now, a strip per satellite in the order given
// (names as the passes carry them), each pass a bar whose height follows
// its highest elevation; selected is the pass index to outline, or -1.
TimelineScene timelineScene(const std::vector<UpcomingPass>& passes, const std::vector<std::string>& satellites,
                            JulianDate now, double hours, PassMode mode, int selected);

// The index of the pass whose bar holds the point (x, y) of a picture of
// the size given, or nothing.
std::optional<int> timelinePassAt(const TimelineScene& scene, double width, double height, double x, double y);

// The hover text of a pass: satellite, rise and set, highest elevation.
std::string timelineHoverText(const UpcomingPass& pass);

}  // namespace orbilo
