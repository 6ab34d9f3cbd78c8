#include "engine/sun.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"

namespace orbilo {
namespace {

TEST(SunPosition, LongitudeAndDistanceOnKnownDates) {
    struct Case {
        JulianDate t;
        double longitudeDeg, distanceKm;
    };
    for (const Case c : {Case{2451545.0, 280.38, 147100661}, Case{2452730.5, 10.86, 149463219}}) {
        const SunEcliptic e = sunEcliptic(c.t);
        EXPECT_NEAR(e.longitude * kRadian, c.longitudeDeg, 0.005) << c.t;
        EXPECT_NEAR(e.distance, c.distanceKm, 1.0) << c.t;
        EXPECT_NEAR(e.obliquity * kRadian, 23.44, 0.01) << c.t;

        const Vec3 s = sunPosition(c.t);
        EXPECT_NEAR(length(s), e.distance, 1e-6 * e.distance) << c.t;
        EXPECT_NEAR(s.x, e.distance * std::cos(e.longitude), 1e-3) << c.t;
        // Rotated from the ecliptic into the equator by the obliquity.
        EXPECT_NEAR(std::atan(s.z / s.y), e.obliquity, 1e-12) << c.t;
    }
}

Vec3 scaled(const Vec3& v, double length_) {
    const double n = length(v);
    return {v.x / n * length_, v.y / n * length_, v.z / n * length_};
}

TEST(IsSunlit, LowSatelliteBehindOrBesideTheEarth) {
    const Vec3 sun = sunPosition(2452730.5);
    const Vec3 behind = scaled(sun, -(6378.135 + 400));
    EXPECT_EQ(isSunlit(behind, sun), 0);
    // Same distance behind the Earth, but 7000 km from the Earth–Sun line.
    const Vec3 side = scaled(Vec3{-sun.y, sun.x, 0}, 7000);
    EXPECT_EQ(isSunlit(Vec3{behind.x + side.x, behind.y + side.y, behind.z + side.z}, sun), 1);
    EXPECT_EQ(isSunlit(scaled(sun, 6378.135 + 400), sun), 1);  // under the Sun

    SatState state;
    state.x = behind.x, state.y = behind.y, state.z = behind.z;
    EXPECT_EQ(isSunlit(state, sun), 0);
}

TEST(IsSunlit, GeostationaryAtLocalMidnight) {
    struct Case {
        const char* when;
        JulianDate t;
        int lit;
    };
    for (const Case c : {Case{"March equinox", 2451623.8, 0}, Case{"September equinox", 2451810.2, 0},
                         Case{"June solstice", 2451716.5, 1}, Case{"December solstice", 2451900.0, 1}}) {
        const Vec3 sun = sunPosition(c.t);
        const Vec3 midnight = scaled(Vec3{-sun.x, -sun.y, 0}, 42164);  // in the equator plane, opposite the Sun
        EXPECT_EQ(isSunlit(midnight, sun), c.lit) << c.when;
    }
}

TEST(IsSunlit, BoundariesCountAsLit) {
    const double D = 134217728.0;  // 2^27 km: every product below is exact
    const Vec3 sun{D, 0, 0};
    // In the terminator plane (k = 0), even deep inside the Earth's radius.
    EXPECT_EQ(isSunlit(Vec3{0, 1000, 0}, sun), 1);
    EXPECT_EQ(isSunlit(Vec3{0, 0, 7000}, sun), 1);
    // Exactly on the cone: k = 2^-37.
    const double px = -1.0 / 1024;
    const double radius = kEarthRadiusKm + kSunMinusEarthRadiusKm * (-px / D);
    EXPECT_EQ(isSunlit(Vec3{px, radius, 0}, sun), 1);
    EXPECT_EQ(isSunlit(Vec3{px, std::nextafter(radius, 0.0), 0}, sun), 0);
    // On the anti-Sun line itself.
    EXPECT_EQ(isSunlit(Vec3{-7000, 0, 0}, sun), 0);
}

TEST(SatSymbolCode, FourSymbols) {
    EXPECT_EQ(satSymbolCode(1, 1), 0);
    EXPECT_EQ(satSymbolCode(0, 1), 1);
    EXPECT_EQ(satSymbolCode(1, 0), 2);
    EXPECT_EQ(satSymbolCode(0, 0), 3);
}

}  // namespace
}  // namespace orbilo
