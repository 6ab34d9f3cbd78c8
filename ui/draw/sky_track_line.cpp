/*
 * Draws a lit or unlit track leg by leg, projecting both ends and the great-circle midpoint and
 * switching pens at that midpoint.
 */
#include "ui/draw/sky_track_line.h"

namespace orbilo {

void drawSkyTrackLine(Surface& target, const PixelRect& plot, const SkyOrientation& orientation,
                      std::span<const SkyTrackPoint> points, const Pen& litPen, const Pen& unlitPen) {
    // Selected here only to get hold of the caller's pen; the loop picks a pen for each half.
    const Pen previous = target.selectPen(litPen);
    auto project = [&](const SkyDirection& d) { return skyProject(plot, orientation, d.elevation, d.azimuth); };
    // Testing i + 1 avoids size() - 1, which would wrap round for an empty span.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const SkyTrackPoint& a = points[i];
        const SkyTrackPoint& b = points[i + 1];
        const PixelPoint pa = project(a.direction);
        const PixelPoint pm = project(greatCirclePoint(a.direction, b.direction, 0.5));
        const PixelPoint pb = project(b.direction);
        target.selectPen(a.lit ? litPen : unlitPen);
        target.moveTo(pa.x, pa.y);
        target.lineTo(pm.x, pm.y);
        target.selectPen(b.lit ? litPen : unlitPen);
        target.lineTo(pb.x, pb.y);
    }
    target.selectPen(previous);
}

}  // namespace orbilo
