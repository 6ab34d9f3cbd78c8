#pragma once
// A circle on the globe, every place within an angle of a centre (a
// footprint, the night side), as an outline the equirectangular map can
// stroke and fill: its longitudes unwrapped so that the outline runs on
// without a jump at the date line.
#include <vector>

#include "engine/observer_frame.h"
#include "tracking/map_point.h"

namespace orbilo {

struct GlobeCircle {
    // The circle, closed: the last point is the first one again, or, when the
    // circle goes round a pole, the first one a whole turn (±2π) east or west.
    std::vector<MapPoint> points;
    // +1 when the circle goes round the north pole, -1 the south pole, else 0.
    // Filled, such a circle is closed along that pole.
    int pole = 0;
};

// The circle of angular radius (radians, 0..π) round centre, from `segments`
// equal steps of direction (at least 3), starting due north of the centre.
// Longitudes start at the centre's and change by less than π from point to point.
GlobeCircle globeCircle(const GeoPoint& centre, double radius, int segments);

// The outline to fill: the points, and for a circle round a pole the two
// corners on that pole that close it.
std::vector<MapPoint> filledOutline(const GlobeCircle& circle);

}  // namespace orbilo
