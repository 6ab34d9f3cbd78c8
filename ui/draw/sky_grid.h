#pragma once
// The background of a polar sky plot: navy, the horizon circle, the circles of
// 30 and 60 degrees elevation, and the compass letters.
#include "ui/draw/pixel_rect.h"
#include "ui/draw/sky_geometry.h"
#include "ui/draw/surface.h"

namespace orbilo {

// A circle of 128 straight segments with the target's pen, built from one
// octant mirrored eight ways.
void drawCircle(Surface& target, int centreX, int centreY, int radius);

// Fills the plot rectangle and draws the grid on it. The letters follow the
// plot's rotation and mirroring; the target's pen is restored afterwards.
void drawSkyGrid(Surface& target, const PixelRect& plot, const SkyOrientation& orientation);

}  // namespace orbilo
