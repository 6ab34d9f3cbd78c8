/*
 * Computes where the Moon is at a given time by summing periodic terms. moonEcliptic evaluates
 * mean angles as polynomials in time, adds the series from the two tables and some further
 * corrections, and returns longitude, latitude, distance and obliquity. moonPosition turns these
 * into rectangular coordinates on the equator. Angles are handled in degrees until the results are
 * stored.
 */
#include "engine/moon.h"

#include <cmath>

#include "engine/constants.h"

namespace orbilo {

namespace {

// The theory runs on dynamical time; its difference from UTC (about 69 s
// from 2015 to 2030) moves the Moon by some 35 arcseconds, so one value does.
constexpr double kDynamicalMinusUtcDays = 69.0 / 86400.0;

// Brings an angle into one turn from 0. fmod keeps the sign of its input, so -30 stays -30 and
// needs the added turn to become 330.
double reduce360(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

// The reduction is done in degrees, where a turn is exactly 360, before the factor to radians
// brings in rounding; the arguments grow by hundreds of thousands of degrees per century.
double sinDeg(double degrees) { return std::sin(reduce360(degrees) * kDegree); }
double cosDeg(double degrees) { return std::cos(reduce360(degrees) * kDegree); }

// One periodic term: multiples of the elongation D, the Sun's anomaly M, the
// Moon's anomaly M' and its argument of latitude F, and its coefficients in
// millionths of a degree (longitude, latitude) and metres (distance).
struct Term {
    int d, m, mp, f;
    double coefficient;
    double distance = 0.0;
};

// Longitude coefficients go with the sine of the argument, distances with its cosine. The first
// row adds 6.288774 degrees times sin M' and -20905.355 km times cos M'; the second has the
// argument 2D - M'.
constexpr Term kLongitudeDistanceTerms[] = {
    {0, 0, 1, 0, 6288774, -20905355}, {2, 0, -1, 0, 1274027, -3699111}, {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},    {0, 1, 0, 0, -185116, 48888},     {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},     {2, -1, -1, 0, 57066, -152138},   {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},    {0, 1, -1, 0, -40923, -129620},   {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},     {2, 0, 0, -2, 15327, 10321},      {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},      {4, 0, -1, 0, 10675, -34782},     {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},      {2, 1, -1, 0, -7888, 24208},      {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},      {1, 1, 0, 0, 4987, -16675},       {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},       {4, 0, 0, 0, 3861, -11650},       {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},      {2, 0, -1, 2, -2602, 0},          {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},        {2, -2, 0, 0, 2236, -9884},
};

// Sine terms only, so the distance is left at its default of 0. The first row, 5.128122 degrees
// times sin F, is by far the largest.
constexpr Term kLatitudeTerms[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602}, {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},  {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},   {2, -1, 0, -1, 8216}, {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463}, {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828}, {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565},  {1, 0, 0, 1, -1491},  {0, 1, 1, 1, -1475},
    {0, 1, 1, -1, -1410},  {0, 1, 0, -1, -1344},  {1, 0, 0, -1, -1335}, {0, 0, 3, 1, 1107},
};

}  // namespace

MoonEcliptic moonEcliptic(JulianDate t) {
    // Julian centuries of 36525 days since 2451545.0 (J2000): day 2460000.5 gives about 0.2315. It
    // is negative for earlier dates.
    const double T = (t + kDynamicalMinusUtcDays - 2451545.0) / 36525.0;
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;

    // Mean elements, degrees.
    const double Lp = 218.3164477 + 481267.88123421 * T - 0.0015786 * T2 + T3 / 538841.0 - T4 / 65194000.0;
    const double D = 297.8501921 + 445267.1114034 * T - 0.0018819 * T2 + T3 / 545868.0 - T4 / 113065000.0;
    const double M = 357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000.0;
    const double Mp = 134.9633964 + 477198.8675055 * T + 0.0087414 * T2 + T3 / 69699.0 - T4 / 14712000.0;
    const double F = 93.2720950 + 483202.0175233 * T - 0.0036539 * T2 - T3 / 3526000.0 + T4 / 863310000.0;
    // The Earth's orbit grows rounder: terms with the Sun's anomaly shrink.
    const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;
    // A term is scaled by E once for each multiple of M, whatever its sign; the tables go no
    // further than two. At T = 0.25, E is about 0.99937 and its square 0.99874.
    const auto eccentricityFactor = [E](int m) { return m == 0 ? 1.0 : (m == 1 || m == -1 ? E : E * E); };
    const auto argument = [&](const Term& k) { return k.d * D + k.m * M + k.mp * Mp + k.f * F; };

    double sumLongitude = 0.0, sumDistance = 0.0, sumLatitude = 0.0;
    for (const Term& k : kLongitudeDistanceTerms) {
        const double factor = eccentricityFactor(k.m);
        sumLongitude += factor * k.coefficient * sinDeg(argument(k));
        sumDistance += factor * k.distance * cosDeg(argument(k));
    }
    for (const Term& k : kLatitudeTerms) sumLatitude += eccentricityFactor(k.m) * k.coefficient * sinDeg(argument(k));

    // Venus, Jupiter and the Earth's flattening.
    const double A1 = 119.75 + 131.849 * T, A2 = 53.09 + 479264.290 * T, A3 = 313.45 + 481266.484 * T;
    // These are in millionths of a degree like the table sums, so they must be added before the
    // division by 1e6. They carry no factor E.
    sumLongitude += 3958 * sinDeg(A1) + 1962 * sinDeg(Lp - F) + 318 * sinDeg(A2);
    sumLatitude += -2235 * sinDeg(Lp) + 382 * sinDeg(A3) + 175 * sinDeg(A1 - F) + 175 * sinDeg(A1 + F) +
                   127 * sinDeg(Lp - Mp) - 115 * sinDeg(Lp + Mp);

    // Nutation, in its largest terms: the equinox and the equator of date.
    const double node = 125.04452 - 1934.136261 * T;
    const double sunMean = 280.4665 + 36000.7698 * T;
    // The amplitudes are arcseconds, hence the division by 3600; the leading 17.20 amounts to
    // about 0.0048 degrees.
    const double nutationLongitude = (-17.20 * sinDeg(node) - 1.32 * sinDeg(2 * sunMean) - 0.23 * sinDeg(2 * Lp) +
                                      0.21 * sinDeg(2 * node)) /
                                     3600.0;
    const double nutationObliquity = (9.20 * cosDeg(node) + 0.57 * cosDeg(2 * sunMean)) / 3600.0;

    MoonEcliptic moon;
    // Just the longitude is brought into one turn; the latitude keeps its sign, negative south of
    // the ecliptic.
    moon.longitude = reduce360(Lp + sumLongitude / 1e6 + nutationLongitude) * kDegree;
    moon.latitude = sumLatitude / 1e6 * kDegree;
    // Kilometres: the sum is in metres. With M' = 0 the first term alone gives 385000.56 -
    // 20905.355 = 364095.205.
    moon.distance = 385000.56 + sumDistance / 1000.0;
    // The mean tilt plus its nutation, matching the longitude, which has its own nutation added;
    // both must refer to the same equinox and equator of date.
    moon.obliquity = (23.4392911 - 0.0130042 * T + nutationObliquity) * kDegree;
    return moon;
}

Vec3 moonPosition(JulianDate t) {
    const MoonEcliptic moon = moonEcliptic(t);
    const double cb = std::cos(moon.latitude), sb = std::sin(moon.latitude);
    const double cl = std::cos(moon.longitude), sl = std::sin(moon.longitude);
    const double ce = std::cos(moon.obliquity), se = std::sin(moon.obliquity);
    const double r = moon.distance;
    // Rotates the ecliptic vector about the x axis, which points to the equinox, by the obliquity.
    // At latitude 0 and longitude 90 degrees it gives (0, r ce, r se). The result is in
    // kilometres, as the distance is.
    return {r * cb * cl, r * (ce * cb * sl - se * sb), r * (se * cb * sl + ce * sb)};
}

}  // namespace orbilo
