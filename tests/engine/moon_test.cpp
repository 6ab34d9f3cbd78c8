#include "engine/moon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/constants.h"
#include "engine/sun.h"

namespace orbilo {
namespace {

double degreesBetween(const Vec3& a, const Vec3& b) {
    return std::acos(std::clamp(dot(a, b) / (length(a) * length(b)), -1.0, 1.0)) * kRadian;
}

// J. Meeus, Astronomical Algorithms (2nd ed., 1998), example 47.a: the Moon on
// 1992 April 12 at 0h dynamical time (about 58 s after 0h UTC) has the
// apparent longitude 133.167265°, latitude -3.229126°, distance 368409.7 km,
// right ascension 134.688470° and declination 13.768368°.
TEST(MoonPosition, MatchesThePublishedExample) {
    const JulianDate utc = 2448724.5 - 58.0 / 86400.0;
    const MoonEcliptic moon = moonEcliptic(utc);
    EXPECT_NEAR(moon.longitude * kRadian, 133.167265, 0.01);
    EXPECT_NEAR(moon.latitude * kRadian, -3.229126, 0.01);
    EXPECT_NEAR(moon.distance, 368409.7, 30.0);
    EXPECT_NEAR(moon.obliquity * kRadian, 23.440636, 0.001);

    const Vec3 p = moonPosition(utc);
    EXPECT_NEAR(length(p), moon.distance, 1e-6);
    EXPECT_NEAR(std::atan2(p.y, p.x) * kRadian, 134.688470, 0.01);
    EXPECT_NEAR(std::asin(p.z / length(p)) * kRadian, 13.768368, 0.01);
}

// At the middle of an eclipse the Moon stands within about half a degree of
// the Sun (solar eclipse) or of the point opposite it (lunar eclipse), as seen
// from the Earth's centre: a check of the two theories against each other.
TEST(MoonPosition, LinesUpWithTheSunAtEclipses) {
    struct Case {
        const char* eclipse;
        JulianDate utc;
        bool lunar;
    };
    const auto at = [](int y, int mo, int d, int h, int mi) {
        return julianFromCalendar(d + h / 24.0 + mi / 1440.0, static_cast<int16_t>(mo), static_cast<int16_t>(y));
    };
    for (const Case& c : {Case{"total lunar 2022-11-08", at(2022, 11, 8, 10, 59), true},
                          Case{"total lunar 2025-03-14", at(2025, 3, 14, 6, 59), true},
                          Case{"total solar 2024-04-08", at(2024, 4, 8, 18, 17), false}}) {
        const Vec3 sun = sunPosition(c.utc);
        const Vec3 target = c.lunar ? Vec3{-sun.x, -sun.y, -sun.z} : sun;
        EXPECT_LT(degreesBetween(moonPosition(c.utc), target), 0.6) << c.eclipse;
    }
}

TEST(MoonPosition, DistanceStaysBetweenPerigeeAndApogee) {
    for (JulianDate t = 2461000.5; t < 2461000.5 + 400.0; t += 0.7) {
        const double d = moonEcliptic(t).distance;
        EXPECT_GT(d, 356000.0) << t;
        EXPECT_LT(d, 407000.0) << t;
        EXPECT_LT(std::fabs(moonEcliptic(t).latitude) * kRadian, 5.4) << t;
    }
}

}  // namespace
}  // namespace orbilo
