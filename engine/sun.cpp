/*
 * Computes where the Sun stands from polynomials in time plus a few sine terms, and tells whether
 * a satellite is lit by it. sunEcliptic does the series work, and sunPosition turns its longitude,
 * distance and obliquity into the inertial vector that the isSunlit tests take. Both positions
 * must be in km from the Earth's centre and for the same moment. Nothing is kept between calls.
 */
#include "engine/sun.h"

#include <algorithm>
#include <cmath>

#include "engine/constants.h"

namespace orbilo {

namespace {
double reduce360(double degrees) { return std::fmod(degrees, 360.0); }
}  // namespace

SunEcliptic sunEcliptic(JulianDate t) {
    const double d = t - 2415020.0;  // days from 1900 January 0.5
    const double year = 1900.0 + d / 365.25;
    const double deltaEtSeconds = 26.465 + 0.747622 * (year - 1950.0) + 1.886913 * std::sin(kTwoPi * (year - 1975.0) / 33.0);
    // T counts centuries of 36525 days on the uniform time scale, hence the added seconds. For
    // Julian date 2451545.0, d is 36525, the year is 2000 and the correction is about 62 seconds,
    // so T is just above 1.
    const double T = (d + deltaEtSeconds / 86400.0) / 36525.0;

    const double M = reduce360(358.47583 + reduce360(35999.04975 * T) - (0.00015 + 3.3e-6 * T) * T * T) * kDegree;
    // L stays in degrees until the longitude is formed, whereas M, C and node are already radians;
    // mixing them up would still compile.
    const double L = reduce360(279.69668 + reduce360(36000.76892 * T) + 0.0003025 * T * T);
    const double e = 0.01675104 - (4.18e-5 + 1.26e-7 * T) * T;
    const double C = ((1.91946 - (0.004789 + 1.4e-5 * T) * T) * std::sin(M) + (0.020094 - 0.0001 * T) * std::sin(2.0 * M) +
                      0.000293 * std::sin(3.0 * M)) *
                     kDegree;
    const double node = reduce360(259.18 - 1934.142 * T) * kDegree;

    SunEcliptic sun;
    sun.longitude = std::fmod(L * kDegree + C - (0.00569 - 0.00479 * std::sin(node)) * kDegree, kTwoPi);
    const double trueAnomaly = std::fmod(M + C, kTwoPi);
    sun.distance = kAstronomicalUnitKm * 1.0000002 * (1.0 - e * e) / (1.0 + e * std::cos(trueAnomaly));
    sun.obliquity = (23.452294 - (0.0130125 + (1.64e-6 - 5.03e-7 * T) * T) * T + 0.00256 * std::cos(node)) * kDegree;
    return sun;
}

Vec3 sunPosition(JulianDate t) {
    const SunEcliptic sun = sunEcliptic(t);
    const double R = sun.distance, lambda = sun.longitude, eps = sun.obliquity;
    // The Sun is taken to lie exactly in the ecliptic, so turning about the x axis by the
    // obliquity is enough.
    return {R * std::cos(lambda), R * std::sin(lambda) * std::cos(eps), R * std::sin(lambda) * std::sin(eps)};
}

int isSunlit(const Vec3& p, const Vec3& s) {
    const double dd = dot(s, s);
    const double ps = dot(p, s);
    const double k = -ps / dd;  // distance behind the Earth along the anti-Sun line, over |s|
    // A satellite on the Sun's side of the Earth's centre, or level with it, is lit whatever its
    // distance from the line.
    if (k <= 0.0) return 1;
    // Distance from the Earth–Sun line; on the line rounding can make the square
    // slightly negative, and the root of that would be NaN and count as lit.
    const double q = std::sqrt(std::max(0.0, dot(p, p) - ps * ps / dd));
    return q < kEarthRadiusKm + kSunMinusEarthRadiusKm * k ? 0 : 1;
}

int isSunlit(const SatState& satellite, const Vec3& sun) { return isSunlit(Vec3{satellite.x, satellite.y, satellite.z}, sun); }

int satSymbolCode(int lit, int current) { return (lit == 0 ? 1 : 0) + (current == 0 ? 2 : 0); }

}  // namespace orbilo
