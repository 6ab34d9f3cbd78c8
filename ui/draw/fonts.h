#pragma once
// The fonts of the drawn pictures. Arial's metric-compatible stand-in,
// Liberation Sans, is used at pixel sizes for the 96-dpi screen the page
// layouts were made for (1 pt = 96/72 px), and without anti-aliasing, so that
// text keeps the crisp look and the exact pixels of such a screen.
#include <QFont>

namespace orbilo {

// 9-point Arial: 12 pixels.
QFont infoFont();
// The default font of a surface, 8 points: 11 pixels.
QFont defaultFont();

// The desktop views' labels: the same face, anti-aliased, at a size in
// logical pixels, so that it is sharp at any device pixel ratio.
QFont viewFont(double pixels, bool bold = false);

}  // namespace orbilo
