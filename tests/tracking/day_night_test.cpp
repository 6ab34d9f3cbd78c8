#include "tracking/day_night.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/moon.h"
#include "engine/sun.h"

namespace orbilo {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

double wrapDegrees(double d) {
    d = std::fmod(d + 180.0, 360.0);
    return (d < 0 ? d + 360.0 : d) - 180.0;
}

// The Sun and sidereal time by the low-precision formulas of the Astronomical
// Almanac (section C, "Low precision formulas for the Sun", good to 0.01°
// between 1950 and 2050), written out here independently of the engine.
GeoPoint almanacSubsolar(JulianDate t) {
    const double n = t - 2451545.0;
    const double L = 280.460 + 0.9856474 * n;
    const double g = (357.528 + 0.9856003 * n) * kDeg;
    const double lambda = (L + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kDeg;
    const double epsilon = (23.439 - 0.0000004 * n) * kDeg;
    const double ra = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda));
    const double dec = std::asin(std::sin(epsilon) * std::sin(lambda));
    const double gmstDegrees = 280.46061837 + 360.98564736629 * n;
    return {dec, wrapDegrees(ra / kDeg - gmstDegrees) * kDeg, 0.0};
}

double almanacSunElevation(JulianDate t, double latitude, double longitude) {
    const GeoPoint s = almanacSubsolar(t);
    return std::asin(std::sin(latitude) * std::sin(s.latitudeRad) +
                     std::cos(latitude) * std::cos(s.latitudeRad) * std::cos(longitude - s.longitudeRad));
}

struct When {
    const char* name;
    JulianDate t;
};
const When kDates[] = {
    {"2026-11-10 21:34", 2461355.39861}, {"2024-03-20 03:06 equinox", 2460389.62917},
    {"2025-06-21 02:42 solstice", 2460847.6125}, {"2025-12-21 15:03 solstice", 2461031.12708},
    {"2000-01-01 12:00", 2451545.0},     {"2040-08-15 06:00", 2466016.75},
};

TEST(DayNight, SubsolarPointMatchesTheAlmanacSun) {
    for (const When& w : kDates) {
        const GeoPoint mine = subsolarPoint(w.t);
        const GeoPoint almanac = almanacSubsolar(w.t);
        EXPECT_NEAR(mine.latitudeRad / kDeg, almanac.latitudeRad / kDeg, 0.1) << w.name;
        EXPECT_NEAR(wrapDegrees((mine.longitudeRad - almanac.longitudeRad) / kDeg), 0.0, 0.1) << w.name;
        EXPECT_NEAR(sunElevationAt(mine, mine.latitudeRad, mine.longitudeRad), std::numbers::pi / 2, 1e-6);
    }
}

TEST(DayNight, TwilightEdgesLieAtTheirSunElevations) {
    for (const When& w : kDates) {
        const GeoPoint subsolar = subsolarPoint(w.t);
        for (double limit : kTwilightElevations) {
            const GlobeCircle edge = sunBelow(subsolar, limit, 180);
            ASSERT_EQ(edge.points.size(), 181u);
            for (const MapPoint& p : edge.points)
                ASSERT_NEAR(almanacSunElevation(w.t, p.latitude, p.longitude) / kDeg, limit / kDeg, 0.1)
                    << w.name << " at " << p.longitude / kDeg << ", " << p.latitude / kDeg;
        }
    }
}

TEST(DayNight, TheNightSideGoesRoundTheWinterPole) {
    struct Case {
        const char* name;
        JulianDate t;
        int civil;         // the pole the day's edge goes round
        int astronomical;  // and the edge of night
    };
    for (const Case& c : {Case{"December solstice", 2461031.12708, 1, 1}, Case{"June solstice", 2460847.6125, -1, -1},
                          Case{"a day after the March equinox", 2460390.6, -1, 0}}) {
        const GeoPoint subsolar = subsolarPoint(c.t);
        EXPECT_EQ(sunBelow(subsolar, 0.0, 360).pole, c.civil) << c.name;
        EXPECT_EQ(sunBelow(subsolar, kTwilightElevations[3], 360).pole, c.astronomical) << c.name;
    }
}

// The sub-point from a published position: J. Meeus, Astronomical
// Algorithms (2nd ed.), example 47.a, 1992 April 12 0h TD (0h UTC plus 58 s):
// right ascension 134.688470°, declination 13.768368°. Greenwich sidereal time
// from the IAU 1982 expression.
TEST(DayNight, SublunarPointMatchesThePublishedMoon) {
    const JulianDate utc = 2448724.5 - 58.0 / 86400.0;
    const double gmst = 280.46061837 + 360.98564736629 * (utc - 2451545.0);
    const GeoPoint below = sublunarPoint(utc);
    EXPECT_NEAR(below.latitudeRad / kDeg, 13.768368, 0.5);
    EXPECT_NEAR(wrapDegrees(below.longitudeRad / kDeg - (134.688470 - gmst)), 0.0, 0.5);
    EXPECT_NEAR(below.altitudeKm + 6378.0, 368409.7, 100.0);
}

TEST(DayNight, LookAnglesToTheMoonCarryTheParallax) {
    const JulianDate t = 2461355.39861;
    const GeoPoint below = sublunarPoint(t);
    ObserverFrame under;
    under.place = {below.latitudeRad, below.longitudeRad, 0.0};
    observerEci(under, t);
    EXPECT_NEAR(lookAnglesTo(under, moonPosition(t)).elevation / kDeg, 90.0, 0.05);
    EXPECT_NEAR(lookAnglesTo(under, moonPosition(t)).range, below.altitudeKm, 1.0);

    // On the equator a quarter turn east of it the Moon stands on the
    // geocentric horizon, and the observer sees it lower by its parallax,
    // asin(Earth radius / distance), about a degree.
    ObserverFrame aside;
    aside.place = {0.0, below.longitudeRad + std::numbers::pi / 2, 0.0};
    observerEci(aside, t);
    const double parallax = std::asin(6378.135 / length(moonPosition(t)));
    EXPECT_NEAR(lookAnglesTo(aside, moonPosition(t)).elevation, -parallax, 0.02 * kDeg);
}

}  // namespace
}  // namespace orbilo
