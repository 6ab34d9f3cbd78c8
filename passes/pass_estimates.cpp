#include "passes/pass_estimates.h"

#include <algorithm>
#include <cmath>

#include "engine/constants.h"

namespace orbilo {

namespace {

constexpr double kSkipStep = 0.125;          // days
// The horizon as the twilight test and the Sun elevation use it.
constexpr double kHorizonAngle = 1.57079628;

Vec3 positionOf(const SatState& s) { return {s.x, s.y, s.z}; }
Vec3 velocityOf(const SatState& s) { return {s.vx, s.vy, s.vz}; }

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Angle between two vectors; the cosine is kept in range against rounding.
double angleBetween(const Vec3& a, const Vec3& b) {
    const double c = dot(a, b) / (length(a) * length(b));
    return std::acos(std::clamp(c, -1.0, 1.0));
}

double twilightLimit(Twilight twilight) {
    switch (twilight) {
        case Twilight::Civil: return 1.675516032;  // civil, 96 degrees from the zenith
        case Twilight::Nautical: return 1.780235784;  // nautical, 102 degrees
        case Twilight::Astronomical: return 1.884955536;  // astronomical, 108 degrees
        default: return kHorizonAngle;
    }
}

// The Sun's elevation, with the Sun held still, changes no faster than the
// Earth turns (radians per day, with a margin).
constexpr double kFastestSunMotion = 6.3;

// Steps the observer frame forward while the Sun still lies sunAngleLeft()
// (radians, positive while the condition holds) from where the condition
// changes, then narrows the change down to a minute. Each step is no longer
// than the Sun needs to cover that angle, and at most three hours, so a
// change back and forth (a short night) is never stepped over. Returns the
// last time found where the condition still held, or, when it holds up to
// windowEnd, windowEnd itself.
template <typename Angle>
JulianDate skipWhile(ObserverFrame& observer, JulianDate t, JulianDate windowEnd, Angle sunAngleLeft) {
    if (!(t < windowEnd)) return t;  // a non-positive step would never get anywhere
    auto stillBefore = [&] { return sunAngleLeft() > 0; };
    JulianDate previous;
    do {
        const double step = std::clamp(sunAngleLeft() / kFastestSunMotion, kOneMinute, kSkipStep);
        previous = t;
        t = std::min(t + step, windowEnd);
        observerEci(observer, t);
    } while (stillBefore() && t < windowEnd);
    if (stillBefore()) return t;  // no change before the window end
    if (t - previous <= kOneMinute) return previous;
    while (t - previous > kOneMinute) {
        const JulianDate mid = (previous + t) / 2;
        observerEci(observer, mid);
        if (stillBefore())
            previous = mid;
        else
            t = mid;
    }
    return previous;
}

}  // namespace

double apogeeRadius(const ElementSet& elements, const PropState& propState) {
    return (1 + elements.eccentricity) * propState.aodp * kEarthRadiusKm;
}

double perigeeRadius(const ElementSet& elements, const PropState& propState) {
    return (1 - elements.eccentricity) * propState.aodp * kEarthRadiusKm;
}

bool canReachMinElevation(const ObserverFrame& observer, const ElementSet& elements, const PropState& propState,
                          double leastElevation) {
    const double apogee = apogeeRadius(elements, propState);
    // An orbit that never leaves the Earth (or figures that are not numbers)
    // leaves the estimates below undefined; such a satellite is never seen.
    if (!(apogee > kEarthRadiusKm)) return false;

    double w = elements.inclination;
    if (w > kHalfPi) w = kPi - w;  // a retrograde track reaches the same latitudes
    const double latitude = std::fabs(observer.place.latitudeRad);
    if (w >= latitude) return true;

    const double lambda = latitude - w;  // least ground angle to the track
    const double d = std::cos(lambda + leastElevation);
    if (d == 0) return true;
    const double required = std::cos(leastElevation) / d * (kEarthRadiusKm + observer.place.altitudeKm);
    return apogee >= required;
}

double halfPassDuration(const ObserverFrame& observer, const ElementSet& elements, const PropState& propState) {
    const double inclination = elements.inclination;
    const double sinI = std::sin(inclination);
    const double cosI = std::cos(inclination);
    const double u = sinI == 0 ? 0.0 : std::asin(std::clamp(std::sin(observer.place.latitudeRad) / sinI, -1.0, 1.0));
    const double sinU = std::sin(u);
    const double cosU = std::cos(u);

    // The track point at the observer's latitude and its right ascension.
    const double alpha = std::atan2(kEarthRadiusKm * sinU * cosI, kEarthRadiusKm * cosU);

    // Ground speed of the track there (km per minute). The second component
    // uses sin u cos i, the factor of the position above.
    const double f = elements.meanMotion * kEarthRadiusKm;
    const Vec3 track{-f * sinU, f * sinU * cosI, f * cosU * sinI};
    // The Earth's surface speed at that latitude, XKMPER x 0.0043633 km/min at the equator.
    const double e = 27.8297164455 * std::cos(observer.place.latitudeRad);
    const Vec3 earth{-e * std::sin(alpha), e * std::cos(alpha), 0.0};
    const double relativeSpeed = length(track - earth);

    const double footprintHalfAngle = std::acos(1 / ((1 + elements.eccentricity) * propState.aodp));
    return footprintHalfAngle * kEarthRadiusKm / relativeSpeed * (1.0 / 1440.0);
}

double relativePeriod(const ElementSet& elements) {
    // 0.159154943 is 1/2pi: the Earth's turn in revolutions per day, projected.
    double d = elements.meanMotion * 1440 - 0.159154943 * std::cos(elements.inclination);
    if (!(d >= kTwoPi)) d = kTwoPi;  // at most one day, also for mean motions that are not numbers
    return kTwoPi / d;
}

JulianDate nextSearchStart(JulianDate t, double relPeriod, double halfPass) {
    // fmin ignores a NaN half pass, so the search still moves on.
    return t + 0.75 * std::fmin(relPeriod - std::fmin(2 * halfPass, relPeriod / 2), 0.25);
}

bool observerInDaylight(const Vec3& observerPosition, const Vec3& sunPosition, Twilight twilight) {
    if (dot(observerPosition, sunPosition) > 0) return true;
    return angleBetween(observerPosition, sunPosition) < twilightLimit(twilight);
}

double sunElevation(const Vec3& observerPosition, const Vec3& sunPosition) {
    return kHorizonAngle - angleBetween(observerPosition, sunPosition);
}

double minSunElevationForLitSatellite(double leastElevation, double apogeeRadiusKm, double observerRadius) {
    return std::asin(kEarthRadiusKm / apogeeRadiusKm) + leastElevation +
           std::asin(observerRadius / apogeeRadiusKm * std::cos(leastElevation)) - kPi;
}

JulianDate skipToDarkness(ObserverFrame& observer, const Vec3& sunPosition, JulianDate t, JulianDate windowEnd,
                          Twilight twilight) {
    // Daylight lasts while the Sun is nearer the zenith than the twilight limit.
    const double limit = twilightLimit(twilight);
    return skipWhile(observer, t, windowEnd,
                     [&] { return limit - angleBetween(observer.position, sunPosition); });
}

JulianDate skipToSunThreshold(ObserverFrame& observer, const Vec3& sunPosition, JulianDate t, JulianDate windowEnd,
                              double threshold) {
    return skipWhile(observer, t, windowEnd, [&] { return threshold - sunElevation(observer.position, sunPosition); });
}

double rangeRate(const ObserverFrame& observer, const SatState& satellite) {
    const Vec3 d = positionOf(satellite) - observer.position;
    const Vec3 v = velocityOf(satellite) - observer.velocity;
    return dot(v, d) / length(d);
}

double angularSpeed(const ObserverFrame& observer, const SatState& satellite) {
    const Vec3 d = positionOf(satellite) - observer.position;
    const Vec3 v = velocityOf(satellite) - observer.velocity;
    const double r2 = dot(d, d);
    return r2 > 0 ? length(cross(d, v)) / r2 * 86400 : 0;
}

double angleFromOrbitPlane(const SatState& satellite, const ObserverFrame& observer) {
    const Vec3 normal = cross(positionOf(satellite), velocityOf(satellite));
    // Measured against the Earth radius, not the observer's own distance, so
    // the ratio can exceed 1; acos then gives NaN and no estimate.
    const double ratio = std::fabs(dot(observer.position, normal)) / (length(normal) * kEarthRadiusKm);
    return kHalfPi - std::acos(ratio);
}

double groundAngleAtElevation(double elevation, double radiusInEarthRadii) {
    return kHalfPi - elevation - std::asin(std::cos(elevation) / radiusInEarthRadii);
}

double elevationAtGroundAngle(double satelliteDistance, double groundAngle) {
    // 0.000156785 is 1/XKMPER to six figures.
    return kHalfPi -
           (std::atan2(std::sin(groundAngle), satelliteDistance * 0.000156785 - std::cos(groundAngle)) + groundAngle);
}

}  // namespace orbilo
