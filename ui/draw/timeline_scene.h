#pragma once
// The timeline's picture as plain values, and where its parts lie in a
// picture of a given size: shared by the drawing and by hit-testing.
#include <string>
#include <vector>

namespace orbilo {

struct TimelineBar {
    double startHours = 0.0, endHours = 0.0;  // from the scene's start
    double highestDeg = 0.0;
    bool visible = false;  // a visible pass, marked
    bool selected = false;
    int pass = -1;         // index into the passes the scene was made from
};

struct TimelineStrip {
    std::string name;
    std::vector<TimelineBar> bars;
};

struct TimelineScene {
    double hours = 12.0;     // the span shown
    double nowHours = 0.0;   // the current-time line
    double startHourOfDay = 0.0;  // the start as hours after midnight, for the hour scale
    std::vector<TimelineStrip> strips;
};

// Layout of the picture, in device-independent pixels.
struct TimelineLayout {
    double labelWidth = 0.0;  // the names' column
    double axisHeight = 0.0;  // the hour scale at the top
    double stripHeight = 0.0;
    double plotLeft = 0.0, plotWidth = 0.0;
    double xOf(double hours, double spanHours) const { return plotLeft + plotWidth * hours / spanHours; }
    double stripTop(int strip) const { return axisHeight + strip * stripHeight; }
};

TimelineLayout timelineLayout(const TimelineScene& scene, double width, double height);

// The bar's rectangle: its top from the elevation (90 degrees fills the strip's
// height less a margin, the least bar a quarter of it).
struct TimelineRect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};
TimelineRect timelineBarRect(const TimelineLayout& layout, const TimelineScene& scene, int strip,
                             const TimelineBar& bar);

}  // namespace orbilo
