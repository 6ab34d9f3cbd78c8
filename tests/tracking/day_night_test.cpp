#include "tracking/day_night.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(DayNight, PartsOfTheDayByTheSunsElevation) {
    struct Case {
        double elevationDeg;
        Daylight expected;
    };
    for (const Case& c : {Case{45, Daylight::Day}, Case{0, Daylight::Day}, Case{-0.01, Daylight::CivilTwilight},
                          Case{-6, Daylight::CivilTwilight}, Case{-6.01, Daylight::NauticalTwilight},
                          Case{-12.01, Daylight::AstronomicalTwilight}, Case{-18, Daylight::AstronomicalTwilight},
                          Case{-18.01, Daylight::Night}, Case{-90, Daylight::Night}}) {
        EXPECT_EQ(daylightAt(c.elevationDeg * kDeg), c.expected) << c.elevationDeg;
    }
}

// Day, twilight or night everywhere on the globe as the almanac's Sun has
// it, except within 0.1° of an edge.
TEST(DayNight, DaylightOverTheGlobeMatchesTheAlmanacSun) {
    for (const When& w : kDates) {
        const GeoPoint subsolar = subsolarPoint(w.t);
        int checked = 0;
        for (double lat = -89.0; lat <= 89.0; lat += 2.0)
            for (double lon = -179.0; lon < 180.0; lon += 2.0) {
                const double almanac = almanacSunElevation(w.t, lat * kDeg, lon * kDeg) / kDeg;
                const bool nearAnEdge = std::any_of(std::begin(kTwilightElevations), std::end(kTwilightElevations),
                                                    [&](double edge) { return std::fabs(almanac - edge / kDeg) < 0.1; });
                if (nearAnEdge) continue;
                ++checked;
                ASSERT_EQ(daylightAt(sunElevationAt(subsolar, lat * kDeg, lon * kDeg)), daylightAt(almanac * kDeg))
                    << w.name << " at " << lat << ", " << lon;
            }
        EXPECT_GT(checked, 15000) << w.name;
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
