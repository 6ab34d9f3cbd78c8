#pragma once
// The sky page's picture: the grid, the tracks (halves below the horizon
// left out), the satellites and the current satellite's label boxes, painted
// from a SkyScene onto a surface of at least kSkySurfaceSize square.
#include "ui/draw/sky_scene.h"
#include "ui/draw/surface.h"

namespace orbilo {

void drawSky(Surface& target, const SkyScene& scene);

}  // namespace orbilo
