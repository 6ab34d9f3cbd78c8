#include "tracking/day_night.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/moon.h"
#include "engine/sun.h"

namespace orbilo {

namespace {

GeoPoint pointBelow(const Vec3& body, JulianDate t) {
    GeoPoint point;
    geodeticFromEci(point, SatState{body.x, body.y, body.z, 0.0, 0.0, 0.0}, t);
    return point;
}

}  // namespace

GeoPoint subsolarPoint(JulianDate t) { return pointBelow(sunPosition(t), t); }
GeoPoint sublunarPoint(JulianDate t) { return pointBelow(moonPosition(t), t); }

double sunElevationAt(const GeoPoint& subsolar, double latitude, double longitude) {
    const double s = std::sin(latitude) * std::sin(subsolar.latitudeRad) +
                     std::cos(latitude) * std::cos(subsolar.latitudeRad) * std::cos(longitude - subsolar.longitudeRad);
    return std::asin(std::clamp(s, -1.0, 1.0));
}

GlobeCircle sunBelow(const GeoPoint& subsolar, double elevation, int segments) {
    const GeoPoint opposite{-subsolar.latitudeRad, subsolar.longitudeRad + std::numbers::pi, 0.0};
    return globeCircle(opposite, std::numbers::pi / 2.0 + std::clamp(elevation, -std::numbers::pi / 2.0, 0.0),
                       segments);
}

LookAngles lookAnglesTo(const ObserverFrame& frame, const Vec3& body) {
    LookAngles look;
    lookAngles(look, frame, SatState{body.x, body.y, body.z, 0.0, 0.0, 0.0});
    return look;
}

}  // namespace orbilo
