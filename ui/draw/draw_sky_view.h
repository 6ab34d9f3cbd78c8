#pragma once
// The desktop window's sky plot, painted from a SkyViewScene with a painter
// in its logical pixels at any size and device pixel ratio, anti-aliased, in
// the classic sky page's colours.
#include "ui/draw/sky_view_scene.h"
#include "ui/draw/view_symbols.h"

class QPainter;

namespace orbilo {

void drawSkyView(QPainter& painter, const SkyViewScene& scene, MarkPictures& marks);

}  // namespace orbilo
