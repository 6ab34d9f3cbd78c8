/*
 * These tests follow an observer from a geodetic place and a time to an inertial position and
 * velocity, back to the geodetic point, and on to the azimuth, elevation, range and range rate of
 * a satellite. The place is set first; observerEci then fills in the sidereal angle, position and
 * velocity that the later steps read. frameAt wraps those two steps, and satelliteAt builds a
 * satellite from chosen north, east and up offsets, so the expected angles are known beforehand.
 * Angles are in radians, lengths in kilometres and speeds in kilometres per second.
 */
#include "engine/observer_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orbilo {
namespace {

constexpr JulianDate kT = 2452730.5;

// The default instant matters: tests that convert a position back pass kT again, and a different
// time would turn the longitude by the Earth's rotation in between.
ObserverFrame frameAt(double latDeg, double lonDeg, double altKm, JulianDate t = kT) {
    ObserverFrame f;
    f.place.latitudeRad = latDeg * kDegree;
    f.place.longitudeRad = lonDeg * kDegree;
    f.place.altitudeKm = altKm;
    observerEci(f, t);
    return f;
}

TEST(ObserverEci, EquatorAtZeroLocalSiderealAngle) {
    ObserverFrame f;
    f.place.altitudeKm = 0.25;
    f.place.longitudeRad = -siderealAngle(kT);  // longitude plus sidereal angle is exactly 0
    observerEci(f, kT);
    EXPECT_EQ(f.lst, 0.0);
    EXPECT_DOUBLE_EQ(f.position.x, 6378.135 + 0.25);
    EXPECT_EQ(f.position.y, 0.0);
    EXPECT_EQ(f.position.z, 0.0);
    EXPECT_EQ(f.velocity.x, 0.0);
    // The observer moves with the Earth's rotation, angular rate times distance from the axis:
    // about 0.465 km/s here, pointing due east, which is +y at this angle.
    EXPECT_DOUBLE_EQ(f.velocity.y, 7.292115846895626e-5 * (6378.135 + 0.25));
    EXPECT_EQ(f.velocity.z, 0.0);
}

TEST(ObserverEci, LocalSiderealAngleKeepsTheSignOfTheSum) {
    const ObserverFrame f = frameAt(0, -170, 0, 2451545.0);  // sidereal angle about 280°
    // The sum is about -170° + 280° = 110°, already within one turn, so fmod leaves it alone.
    EXPECT_NEAR(f.lst, std::fmod(-170 * kDegree + siderealAngle(2451545.0), kTwoPi), 1e-15);
    ObserverFrame g;
    g.place.longitudeRad = -siderealAngle(kT) - 0.5;
    observerEci(g, kT);
    // A negative sum stays negative. Wrapping into 0 to 2π would give about 5.78 instead of -0.5.
    EXPECT_NEAR(g.lst, -0.5, 1e-12);
}

TEST(ObserverEci, PoleSitsOnTheAxisAtThePolarRadius) {
    const ObserverFrame f = frameAt(90, 0, 0);
    EXPECT_NEAR(std::hypot(f.position.x, f.position.y), 0.0, 1e-3);
    EXPECT_NEAR(f.position.z, 6378.135 * (1 - kEarthFlattening), 1e-6);
}

TEST(EarthModel, DerivedConstants) {
    // The first two values are e² = 2f - f² and (1 - f)² for the same flattening f, so they add up
    // to 1.
    EXPECT_DOUBLE_EQ(kEarthEccentricitySq, 0.006694316872977159);
    EXPECT_DOUBLE_EQ(kOneMinusFlatteningSq, 0.9933056831270229);
    EXPECT_DOUBLE_EQ(kEarthRotationRadPerSec, 7.292115846895626e-5);
}

// The observer's own position converts back to its geodetic point.
TEST(GeodeticFromEci, InvertsObserverEci) {
    struct Case {
        double lat, lon, alt;
    };
    for (const Case c : {Case{0, 0, 0}, Case{51.5, -0.1, 0.05}, Case{-33.9, 151.2, 0.1}, Case{45, 90, 400},
                         Case{-60, -120, 35786}, Case{89.9, 10, 800}, Case{-89.99, 200, 0}, Case{30, 359.5, 1}}) {
        const ObserverFrame f = frameAt(c.lat, c.lon, c.alt);
        SatState s;
        s.x = f.position.x, s.y = f.position.y, s.z = f.position.z;
        GeoPoint p;
        ASSERT_TRUE(geodeticFromEci(p, s, kT));
        EXPECT_NEAR(p.latitudeRad, c.lat * kDegree, 1e-9) << c.lat;
        // fmod keeps the sign of its dividend, so two turns are added first: -120° becomes 600°
        // and then 240°. The remainder below compares around the circle, so a result just under a
        // full turn still matches 0°.
        const double lonExpected = std::fmod(c.lon * kDegree + 2 * kTwoPi, kTwoPi);
        // The engine's 2π literal is 7e-9 short of the true turn.
        EXPECT_NEAR(std::remainder(p.longitudeRad - lonExpected, kTwoPi), 0.0, 1e-8) << c.lon;
        EXPECT_GE(p.longitudeRad, 0.0);
        EXPECT_LT(p.longitudeRad, kTwoPi);
        EXPECT_NEAR(p.altitudeKm, c.alt, 1e-6) << c.lat;
    }
}

TEST(GeodeticFromEci, ExactlyOverThePoles) {
    const double polarRadius = 6378.135 * (1 - kEarthFlattening);
    for (const double sign : {1.0, -1.0}) {
        SatState s;
        // Only z is set; x and y keep their default of zero. On the axis the longitude is
        // undefined and is not checked, and a height taken as axis distance over cos(latitude)
        // would break down, as both are practically zero.
        s.z = sign * (polarRadius + 500.0);
        GeoPoint p;
        ASSERT_TRUE(geodeticFromEci(p, s, kT));
        EXPECT_DOUBLE_EQ(p.latitudeRad, sign * M_PI / 2);
        EXPECT_NEAR(p.altitudeKm, 500.0, 1e-6);
    }
}

TEST(GeodeticFromEci, NonFinitePositionEndsWithAZeroPoint) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Vec3 v : {Vec3{nan, 0, 0}, Vec3{0, 0, nan}, Vec3{inf, 1, 1}, Vec3{1, -inf, inf}}) {
        SatState s;
        s.x = v.x, s.y = v.y, s.z = v.z;
        // Nonzero starting values prove that a failed conversion overwrites the point rather than
        // leaving it as it was.
        GeoPoint p{1, 2, 3};
        EXPECT_FALSE(geodeticFromEci(p, s, kT));
        EXPECT_EQ(p.latitudeRad, 0.0);
        EXPECT_EQ(p.longitudeRad, 0.0);
        EXPECT_EQ(p.altitudeKm, 0.0);
    }
}

TEST(GeodeticFromEci, ClosedFormAgreesWithTheIteration) {
    // The closed form takes the sidereal angle instead of the date, so it must belong to the same
    // instant that the iteration gets.
    const double gmst = siderealAngle(kT);
    // 3.75 is exact in binary, so the sweep lands exactly on both poles and the equator.
    for (double latDeg = -90.0; latDeg <= 90.0; latDeg += 3.75)
        for (const double height : {0.0, 400.0, 2000.0, 20200.0, 35786.0}) {
            const ObserverFrame f = frameAt(latDeg, 37.0 + latDeg, height);
            const SatState s{f.position.x, f.position.y, f.position.z, 0, 0, 0};
            GeoPoint iterated, closed;
            ASSERT_TRUE(geodeticFromEci(iterated, s, kT));
            ASSERT_TRUE(geodeticFromEciClosedForm(closed, s, gmst));
            EXPECT_NEAR(closed.latitudeRad, iterated.latitudeRad, 1e-8) << latDeg << " " << height;
            // Longitude must be equal to the last digit, while latitude may differ by 1e-8 rad,
            // roughly 6 cm on the ground, and height by one metre.
            EXPECT_EQ(closed.longitudeRad, iterated.longitudeRad) << latDeg << " " << height;
            EXPECT_NEAR(closed.altitudeKm, iterated.altitudeKm, 1e-3) << latDeg << " " << height;
        }
    GeoPoint p{1, 1, 1};
    EXPECT_FALSE(geodeticFromEciClosedForm(p, SatState{NAN, 0, 0, 0, 0, 0}, 0.0));
    EXPECT_EQ(p.latitudeRad, 0.0);
}

// A satellite placed along the observer's local north, east and up axes.
SatState satelliteAt(const ObserverFrame& f, double north, double east, double up) {
    const double sl = std::sin(f.place.latitudeRad), cl = std::cos(f.place.latitudeRad);
    // The axes are turned by the local sidereal angle, not the longitude, because the position is
    // inertial. observerEci must therefore have run on this frame.
    const double st = std::sin(f.lst), ct = std::cos(f.lst);
    SatState s;
    // Each offset is multiplied by a unit vector, and the three are perpendicular, so the distance
    // is the root of the summed squares. On the equator at angle 0, up is +x, east is +y and north
    // is +z.
    s.x = f.position.x - sl * ct * north - st * east + cl * ct * up;
    s.y = f.position.y - sl * st * north + ct * east + cl * st * up;
    s.z = f.position.z + cl * north + sl * up;
    return s;
}

TEST(LookAngles, AzimuthRunsClockwiseFromNorth) {
    const ObserverFrame f = frameAt(48.2, 16.4, 0.2);
    struct Case {
        const char* what;
        double north, east;
        double lo, hi;  // azimuth range, radians
    };
    const double tol = 1e-9;
    // North's lower bound is slightly negative, but the separate check against 0 still applies, so
    // an azimuth wrapped to just below a full turn fails.
    for (const Case c : {Case{"north", 1000, 0, -tol, tol}, Case{"south", -1000, 0, kPi - tol, kPi + tol},
                         Case{"east", 0, 1000, kHalfPi - 1e-6, kHalfPi + 1e-6},
                         Case{"west", 0, -1000, 3 * kHalfPi - 1e-6, 3 * kHalfPi + 1e-6},
                         Case{"north-east", 700, 300, 0, kHalfPi}, Case{"south-east", -700, 300, kHalfPi, kPi},
                         Case{"south-west", -700, -300, kPi, 4.712389},
                         Case{"north-west", 700, -300, 4.712389, kTwoPi}}) {
        LookAngles a;
        lookAngles(a, f, satelliteAt(f, c.north, c.east, 500));
        EXPECT_GE(a.azimuth, c.lo) << c.what;
        EXPECT_LE(a.azimuth, c.hi) << c.what;
        EXPECT_GE(a.azimuth, 0.0) << c.what;
        EXPECT_LT(a.azimuth, kTwoPi) << c.what;
        EXPECT_NEAR(a.range, std::sqrt(c.north * c.north + c.east * c.east + 500.0 * 500.0), 1e-6) << c.what;
        // lookAngles reports the refracted elevation, so the geometric angle goes through the same
        // correction. For due north that angle is atan(500 / 1000), about 26.6°.
        EXPECT_NEAR(a.elevation, refractedElevation(std::atan2(500.0, std::hypot(c.north, c.east))), 1e-9) << c.what;
    }
}

TEST(LookAngles, DueEastOnTheEquatorIsNotWest) {
    // On the equator at local sidereal angle 0 the south component is exactly +0.
    ObserverFrame f;
    f.place.longitudeRad = -siderealAngle(kT);
    observerEci(f, kT);
    SatState s;
    // The satellite is 100 km up and 1000 km east or west. With no north-south part, only the sign
    // of y separates 90° from 270°.
    s.x = f.position.x + 100.0;
    s.y = 1000.0;
    LookAngles a;
    lookAngles(a, f, s);
    EXPECT_DOUBLE_EQ(a.azimuth, kHalfPi);
    s.y = -1000.0;
    lookAngles(a, f, s);
    EXPECT_DOUBLE_EQ(a.azimuth, 3 * kHalfPi);
}

TEST(LookAngles, RangeRateHasTheSignOfTheDistanceChange) {
    const ObserverFrame f = frameAt(-20, 140, 0);
    SatState s = satelliteAt(f, 300, -400, 1200);
    // The offsets give n = 1300 km, which turns the difference vector into a unit vector from
    // observer to satellite.
    const double n = std::sqrt(300.0 * 300 + 400 * 400 + 1200 * 1200);
    const Vec3 away{(s.x - f.position.x) / n, (s.y - f.position.y) / n, (s.z - f.position.z) / n};
    for (const double speed : {2.5, -4.0}) {
        // The observer's own velocity is added so that the relative velocity is purely along the
        // line of sight. Ignoring it in the range rate would shift the result by about 0.13 km/s
        // here.
        s.vx = f.velocity.x + speed * away.x;
        s.vy = f.velocity.y + speed * away.y;
        s.vz = f.velocity.z + speed * away.z;
        LookAngles a;
        lookAngles(a, f, s);
        EXPECT_NEAR(a.rangeRate, speed, 1e-9);
    }
}

TEST(LookAngles, StraightOverheadIsTheZenith) {
    // Rounding can make the upward part a hair longer than the range itself.
    for (double lat = -90.0; lat <= 90.0; lat += 7.5)
        for (const double up : {400.0, 35786.0, 384400.0}) {
            const ObserverFrame f = frameAt(lat, 3.0 * lat, 0.1);
            LookAngles a;
            lookAngles(a, f, satelliteAt(f, 0, 0, up));
            // An arcsine of a ratio above 1 is NaN, which fails EXPECT_NEAR. Near 1 it is also
            // steep: a ratio short by 1.1e-16 already moves the angle by 1.5e-8 rad.
            EXPECT_NEAR(a.elevation, kHalfPi, 1e-6) << lat << " " << up;
        }
}

TEST(LookAngles, SatelliteFarBelowTheHorizonStaysBelow) {
    const ObserverFrame f = frameAt(10, 20, 0);
    LookAngles a;
    lookAngles(a, f, satelliteAt(f, 0, 2000, -3000));
    // At about -56.3° no refraction is added, so the plain geometric angle is expected.
    EXPECT_NEAR(a.elevation, std::atan2(-3000.0, 2000.0), 1e-12);
}

TEST(Refraction, NearTheHorizon) {
    struct Case {
        double geometricDeg, expectedDeg, tol;
    };
    for (const Case c : {Case{-0.3, 0.229, 0.001}, Case{0.0, 0.483, 0.001}, Case{10.0, 10.090, 0.001},
                         Case{90.0, 90.0, 1e-4}}) {
        // The correction counts only if it brings the satellite up to the horizon, so the result
        // jumps: -0.3° becomes 0.229°, while -0.75° below stays as it is.
        EXPECT_NEAR(refractedElevation(c.geometricDeg * kDegree) * kRadian, c.expectedDeg, c.tol) << c.geometricDeg;
    }
    // The corrected -2° (about -1.258°) is negative: the geometric value is kept.
    EXPECT_EQ(refractedElevation(-2.0 * kDegree), -2.0 * kDegree);
    EXPECT_EQ(refractedElevation(-0.75 * kDegree), -0.75 * kDegree);
}

TEST(Refraction, NeverLiftsASatelliteFarBelowTheHorizon) {
    // The formula's pole at -5.11° gives arbitrary corrections between -5.11°
    // and -5°; a fine sweep through it and everything below must stay negative.
    for (double deg = -5.2; deg <= -4.9; deg += 1e-6) EXPECT_LT(refractedElevation(deg * kDegree), 0.0) << deg;
    // Exact equality works although deg gathers rounding errors, because both sides use the same
    // product and the function must return its argument untouched.
    for (double deg = -90.0; deg <= -1.0; deg += 0.01) EXPECT_EQ(refractedElevation(deg * kDegree), deg * kDegree);
}

}  // namespace
}  // namespace orbilo
