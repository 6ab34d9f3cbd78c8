#pragma once
// A track on a polar sky plot: straight lines between consecutive points,
// each leg changing colour at the great-circle midpoint of its two ends, so
// that a change of lighting shows halfway between the points.
#include <span>

#include "ui/draw/pixel_rect.h"
#include "ui/draw/sky_geometry.h"
#include "ui/draw/surface.h"

namespace orbilo {

struct SkyTrackPoint {
    SkyDirection direction;  // the azimuth as it is plotted
    bool lit = false;        // drawn with the lit pen, else with the unlit pen
};

// The half of each leg next to a point takes that point's pen. The
// target's pen is restored afterwards.
void drawSkyTrackLine(Surface& target, const PixelRect& plot, const SkyOrientation& orientation,
                      std::span<const SkyTrackPoint> points, const Pen& litPen, const Pen& unlitPen);

}  // namespace orbilo
