#pragma once
// The timeline picture: names on the left, an hour scale on top, each pass
// a bar coloured and raised by its highest elevation, visible passes marked
// with a bright cap, the selected pass outlined, the current time a line.
// Drawn anti-aliased in device-independent pixels, so that it is sharp at
// any size and device pixel ratio.
#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QSizeF>

#include "ui/draw/timeline_scene.h"

namespace orbilo {

struct TimelineColours {
    QColor background{255, 255, 255};
    QColor text{0, 0, 0};
    QColor grid{200, 200, 200};
    QColor now{213, 43, 30};
    QColor selection{0, 90, 200};
    QColor visibleMark{255, 214, 0};
};

// The colours of the window's palette (dark or light as the system says).
TimelineColours timelineColoursOf(const QPalette& palette);

// The bar colour for a highest elevation: dark blue low, through teal, to
// yellow-green overhead (a ramp colour-blind viewers read by lightness).
QColor timelineBarColour(double highestDeg);

void drawTimeline(QPainter& painter, const TimelineScene& scene, const QSizeF& size, const TimelineColours& colours);

}  // namespace orbilo
