/*
 * Paints the backdrop of a polar sky plot: the fill comes first because it covers the whole
 * rectangle, then three circles, then the compass letters placed through skyProject. The circles
 * take no orientation, since turning or mirroring leaves them unchanged.
 */
#include "ui/draw/sky_grid.h"

#include <cmath>

#include "ui/draw/sky_geometry.h"

namespace orbilo {

namespace {

constexpr double kCircleStep = 0.04908738375;  // pi/64: 16 steps make one octant
const QColor kNavy(0, 0, 128);
const QColor kGridColour(64, 64, 200);

void segment(Surface& target, int x0, int y0, int x1, int y1) {
    target.moveTo(x0, y0);
    target.lineTo(x1, y1);
}

}  // namespace

void drawCircle(Surface& target, int cx, int cy, int radius) {
    int x0 = radius, y0 = 0;
    for (int step = 1; step <= 16; ++step) {
        const double u = step * kCircleStep;
        // The casts cut toward zero before the signs are applied, so the mirrored arcs match pixel
        // for pixel.
        const int x1 = static_cast<int>(radius * std::cos(u));
        const int y1 = static_cast<int>(radius * std::sin(u));
        for (int sx : {1, -1})
            for (int sy : {1, -1}) {
                segment(target, cx + sx * x0, cy + sy * y0, cx + sx * x1, cy + sy * y1);
                segment(target, cx + sx * y0, cy + sy * x0, cx + sx * y1, cy + sy * x1);
            }
        x0 = x1;
        y0 = y1;
    }
}

void drawSkyGrid(Surface& target, const PixelRect& plot, const SkyOrientation& orientation) {
    target.fill(plot, kNavy);
    const Pen previous = target.selectPen({kGridColour, 2});
    const int cx = (plot.left + plot.right) / 2;
    const int cy = (plot.top + plot.bottom) / 2;
    const int radius = skyRadius(plot);
    drawCircle(target, cx, cy, radius);
    drawCircle(target, cx, cy, radius / 3);
    // Multiplying before dividing keeps the rounding small: radius 95 gives 190 / 3 = 63, while 2
    // * (95 / 3) would give 62.
    drawCircle(target, cx, cy, 2 * radius / 3);

    target.setTextColour(kGridColour);
    target.setTextBackground(kNavy);
    constexpr double kLetterElevation = 0.209439504;  // 12 degrees
    const struct {
        const char* letter;
        double azimuth;
    } compass[] = {{"N", 0.0}, {"E", 1.57079628}, {"S", 3.14159256}, {"W", 4.71238884}};
    for (const auto& c : compass) {
        const PixelPoint p = skyProject(plot, orientation, kLetterElevation, c.azimuth);
        // textAt takes the top-left corner, so the offset brings the projected point inside the
        // letter's box.
        target.textAt(p.x - 3, p.y - 5, QString::fromLatin1(c.letter));
    }
    target.selectPen(previous);
}

}  // namespace orbilo
