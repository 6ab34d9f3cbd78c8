#pragma once
// A point on the map: longitude (radians east, 0..2π) then latitude (radians).

namespace orbilo {

struct MapPoint {
    double longitude = 0.0;
    double latitude = 0.0;
};

}  // namespace orbilo
