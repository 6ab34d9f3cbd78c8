/*
 * Turns the inertial positions of the Sun and the Moon into points on the Earth and look angles by
 * handing them to the satellite routines as states with zero velocity. Daylight at a place goes
 * from subsolarPoint through sunElevationAt to daylightAt.
 */
#include "tracking/day_night.h"

#include <algorithm>
#include <cmath>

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
    // Rounding can carry s just past 1 with the Sun overhead, where asin would give NaN.
    return std::asin(std::clamp(s, -1.0, 1.0));
}

Daylight daylightAt(double sunElevation) {
    // Counts the limits the Sun is below: -8° is under 0° and -6° but not -12°, giving 2,
    // NauticalTwilight. The enum must keep the table's order.
    int band = 0;
    while (band < 4 && sunElevation < kTwilightElevations[band]) ++band;
    return static_cast<Daylight>(band);
}

LookAngles lookAnglesTo(const ObserverFrame& frame, const Vec3& body) {
    LookAngles look;
    lookAngles(look, frame, SatState{body.x, body.y, body.z, 0.0, 0.0, 0.0});
    return look;
}

}  // namespace orbilo
