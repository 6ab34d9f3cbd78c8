#include "tracking/globe_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbilo {

namespace {
constexpr double kPiExact = std::numbers::pi;
}  // namespace

std::vector<MapPoint> globeCircle(const GeoPoint& centre, double radius, int segments) {
    segments = std::max(segments, 3);
    const double sinLat = std::sin(centre.latitudeRad), cosLat = std::cos(centre.latitudeRad);
    const double sinR = std::sin(radius), cosR = std::cos(radius);

    std::vector<MapPoint> points;
    points.reserve(segments + 1);
    double previous = centre.longitudeRad;
    for (int k = 0; k <= segments; ++k) {
        // The place at the circle's radius in direction theta from the centre.
        const double theta = 2.0 * kPiExact * k / segments;
        const double sinLatitude = std::clamp(sinLat * cosR + cosLat * sinR * std::cos(theta), -1.0, 1.0);
        const double latitude = std::asin(sinLatitude);
        // The usual form atan2(sin θ sin r cos φ, cos r − sin φ sin φ') with the
        // factor cos φ taken out of both, which keeps it defined at a pole.
        double longitude =
            centre.longitudeRad + std::atan2(std::sin(theta) * sinR, cosR * cosLat - sinLat * sinR * std::cos(theta));
        // Unwrapped: the nearest turn to the point before.
        longitude += std::round((previous - longitude) / (2.0 * kPiExact)) * 2.0 * kPiExact;
        points.push_back({longitude, latitude});
        previous = longitude;
    }
    return points;
}

}  // namespace orbilo
