#pragma once
// A circle on the globe, every place within an angle of a centre (a
// satellite's footprint), as an outline the equirectangular map can stroke:
// its longitudes unwrapped so that the outline runs on without a jump at the
// date line.
#include <vector>

#include "engine/observer_frame.h"
#include "tracking/map_point.h"

namespace orbilo {

// The circle of angular radius (radians, 0..π) round centre, from `segments`
// equal steps of direction (at least 3), starting due north of the centre
// and closed: the last point is the first one again, or, when the circle
// goes round a pole, the first one a whole turn (±2π) east or west. The
// longitudes start at the centre's and change by less than π from point to
// point.
std::vector<MapPoint> globeCircle(const GeoPoint& centre, double radius, int segments);

}  // namespace orbilo
