#pragma once
// A horizon mask on the sky plot: the part of the sky below the mask shaded
// and its outline drawn, in the plot's projection (skyProject), so that the
// sky view shows where satellites are hidden.
#include <QColor>
#include <QPainter>
#include <QPolygonF>

#include "store/horizon_mask.h"
#include "ui/draw/sky_geometry.h"

namespace orbilo {

// The mask's outline in plot coordinates, a point per degree of azimuth.
QPolygonF horizonMaskOutline(const PixelRect& plot, const SkyOrientation& orientation, const HorizonMask& mask);

// Shades the band between the horizon circle and the outline with fill and
// draws the outline with line; nothing for an empty mask.
void drawHorizonMask(QPainter& painter, const PixelRect& plot, const SkyOrientation& orientation,
                     const HorizonMask& mask, const QColor& line, const QColor& fill);

}  // namespace orbilo
