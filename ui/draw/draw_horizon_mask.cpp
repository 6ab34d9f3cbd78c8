/*
 * Projects a horizon mask onto the sky plot and shades the sky it hides. The outline and the
 * horizon circle are sampled at the same whole degrees of azimuth, and the area between the two is
 * filled before the outline is drawn over it.
 */
#include "ui/draw/draw_horizon_mask.h"

#include <QPainterPath>

#include "engine/constants.h"

namespace orbilo {

QPolygonF horizonMaskOutline(const PixelRect& plot, const SkyOrientation& orientation, const HorizonMask& mask) {
    QPolygonF outline;
    // Both 0 and 360 are visited, 361 points in all, so that the polyline covers the full circle.
    for (int deg = 0; deg <= 360; ++deg) {
        const double az = deg * kDegree;
        const PixelPoint p = skyProject(plot, orientation, mask.elevationAt(az), az);
        outline << QPointF(p.x, p.y);
    }
    return outline;
}

void drawHorizonMask(QPainter& painter, const PixelRect& plot, const SkyOrientation& orientation,
                     const HorizonMask& mask, const QColor& line, const QColor& fill) {
    if (mask.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPolygonF outline = horizonMaskOutline(plot, orientation, mask);
    QPolygonF horizon;
    for (int deg = 0; deg <= 360; ++deg) {
        // Elevation 0 is the horizon; where the mask is 0 too, both curves share the point and the
        // band has no width.
        const PixelPoint p = skyProject(plot, orientation, 0.0, deg * kDegree);
        horizon << QPointF(p.x, p.y);
    }
    QPainterPath band;
    band.addPolygon(horizon);
    band.addPolygon(outline);  // odd-even fill: the ring between the two
    band.setFillRule(Qt::OddEvenFill);
    painter.fillPath(band, fill);
    painter.setPen(QPen(line, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(outline);
    painter.restore();
}

}  // namespace orbilo
