#pragma once
// Dialog layouts are written in dialog units of the 8-point dialog font,
// whose base units are 6 x 13 pixels: x units are quarters of 6 pixels,
// y units eighths of 13 pixels.
#include <QRect>

namespace orbilo {

// The handheld screen the program was laid out for.
constexpr int kScreenWidth = 240;

// Rounded to the nearest pixel, halves upward (all values are non-negative).
constexpr int dluToPixelsX(int units) { return (units * 6 + 2) / 4; }
constexpr int dluToPixelsY(int units) { return (units * 13 + 4) / 8; }

// A rectangle given as left, top, width and height in dialog units.
inline QRect dluRect(int x, int y, int width, int height) {
    return QRect(dluToPixelsX(x), dluToPixelsY(y), dluToPixelsX(width), dluToPixelsY(height));
}

}  // namespace orbilo
