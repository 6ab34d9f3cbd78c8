#include "engine/observer_frame.h"

#include <algorithm>
#include <cmath>

namespace orbilo {

void observerEci(ObserverFrame& frame, JulianDate t) {
    frame.lst = std::fmod(frame.place.longitudeRad + siderealAngle(t), kTwoPi);
    const double sinLat = std::sin(frame.place.latitudeRad);
    const double c = 1.0 / std::sqrt(1.0 - kEarthEccentricitySq * sinLat * sinLat);
    const double s = kOneMinusFlatteningSq * c;
    const double rho = (kEarthRadiusKm * c + frame.place.altitudeKm) * std::cos(frame.place.latitudeRad);
    frame.position = {rho * std::cos(frame.lst), rho * std::sin(frame.lst),
                      (kEarthRadiusKm * s + frame.place.altitudeKm) * sinLat};
    frame.velocity = {-kEarthRotationRadPerSec * frame.position.y, kEarthRotationRadPerSec * frame.position.x, 0.0};
}

bool geodeticFromEci(GeoPoint& point, const SatState& state, JulianDate t) {
    const double x = state.x, y = state.y, z = state.z;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
        // The iteration below would never meet its tolerance on NaN.
        point = GeoPoint{};
        return false;
    }
    double lon = std::fmod(std::atan2(y, x) - siderealAngle(t), kTwoPi);
    if (lon < 0.0) lon += kTwoPi;
    const double r = std::sqrt(x * x + y * y);
    double phi = std::atan2(z, r);
    double phi0 = 0.0;
    double c = 0.0;
    do {
        phi0 = phi;
        const double sinPhi0 = std::sin(phi0);
        c = 1.0 / std::sqrt(1.0 - kEarthEccentricitySq * sinPhi0 * sinPhi0);
        phi = std::atan2(z + kEarthRadiusKm * c * kEarthEccentricitySq * sinPhi0, r);
    } while (std::fabs(phi - phi0) >= 1e-10);
    point.latitudeRad = phi;
    point.longitudeRad = lon;
    // r / cos(phi) loses its meaning towards the poles (at a pole it is 0 / tiny
    // and gives -6400 km); there the same height follows from z / sin(phi).
    if (std::fabs(phi) <= kPi / 4.0) point.altitudeKm = r / std::cos(phi) - kEarthRadiusKm * c;
    else point.altitudeKm = z / std::sin(phi) - kEarthRadiusKm * c * kOneMinusFlatteningSq;
    return true;
}

bool geodeticFromEciClosedForm(GeoPoint& point, const SatState& state, double siderealAngleAtT) {
    const double x = state.x, y = state.y, z = state.z;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
        point = GeoPoint{};
        return false;
    }
    constexpr double a = kEarthRadiusKm, b = kEarthRadiusKm * (1.0 - kEarthFlattening);
    constexpr double secondEccentricitySq = (a * a - b * b) / (b * b);
    double lon = std::fmod(std::atan2(y, x) - siderealAngleAtT, kTwoPi);
    if (lon < 0.0) lon += kTwoPi;
    const double r = std::sqrt(x * x + y * y);
    const double theta = std::atan2(z * a, r * b);
    const double s = std::sin(theta), c = std::cos(theta);
    const double phi = std::atan2(z + secondEccentricitySq * b * s * s * s, r - kEarthEccentricitySq * a * c * c * c);
    const double sinPhi = std::sin(phi);
    const double n = a / std::sqrt(1.0 - kEarthEccentricitySq * sinPhi * sinPhi);
    point.latitudeRad = phi;
    point.longitudeRad = lon;
    // As in geodeticFromEci, the height from z towards the poles.
    point.altitudeKm = std::fabs(phi) <= kPi / 4.0 ? r / std::cos(phi) - n : z / sinPhi - n * kOneMinusFlatteningSq;
    return true;
}

double refractedElevation(double geometric) {
    // Below about -1° the formula has no meaning, and near its pole at -5.11°
    // it gives arbitrary corrections that could lift a satellite far below the
    // horizon above it. Down there the geometric value stands. (Above -1° and
    // between -5° and -1° the corrected value is negative anyway, so this only
    // differs from the plain rule in and below the pole's band.)
    const double degrees = geometric * kRadian;
    if (degrees < -1.0) return geometric;
    const double arcMinutes = 1.02 / std::tan((degrees + 10.3 / (degrees + 5.11)) * kDegree);
    const double corrected = geometric + arcMinutes / 60.0 * kDegree;
    return corrected >= 0.0 ? corrected : geometric;
}

namespace {
double azimuthFrom(double south, double east) {
    // Due east or west: -east / south would be an infinity whose sign is that
    // of the zero, which can turn east into west.
    if (south == 0.0) return east < 0.0 ? 3.0 * kHalfPi : kHalfPi;
    double az = std::atan(-east / south);
    if (south > 0.0) az += kPi;
    if (az < 0.0) az += kTwoPi;
    return az < kTwoPi ? az : 0.0;  // a tiny negative angle plus 2π can round to 2π
}
}  // namespace

void lookAngles(LookAngles& out, const ObserverFrame& frame, const SatState& state) {
    const Vec3 rho = Vec3{state.x, state.y, state.z} - frame.position;
    const Vec3 rhoDot = Vec3{state.vx, state.vy, state.vz} - frame.velocity;
    out.range = length(rho);

    const double sinLat = std::sin(frame.place.latitudeRad), cosLat = std::cos(frame.place.latitudeRad);
    const double sinLst = std::sin(frame.lst), cosLst = std::cos(frame.lst);
    const double south = sinLat * cosLst * rho.x + sinLat * sinLst * rho.y - cosLat * rho.z;
    const double east = -sinLst * rho.x + cosLst * rho.y;
    const double up = cosLat * cosLst * rho.x + cosLat * sinLst * rho.y + sinLat * rho.z;

    out.azimuth = azimuthFrom(south, east);
    // Straight overhead rounding can take up / range a hair past 1, whose
    // arcsine is NaN.
    out.geometricElevation = std::asin(std::clamp(up / out.range, -1.0, 1.0));
    out.elevation = refractedElevation(out.geometricElevation);
    out.rangeRate = dot(rho, rhoDot) / out.range;
}

}  // namespace orbilo
