#include "passes/pass_estimates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"
#include "engine/sun.h"

namespace orbilo {
namespace {

constexpr double kMinute = 1.0 / 1440;

ObserverFrame observerAt(double latitudeDeg, double altitudeKm = 0) {
    ObserverFrame o;
    o.place.latitudeRad = latitudeDeg * kDegree;
    o.place.altitudeKm = altitudeKm;
    return o;
}

// A circular orbit: only the inclination, eccentricity and aodp matter here.
struct Orbit {
    ElementSet elements;
    PropState state;
};

Orbit circularOrbit(double inclinationDeg, double heightKm) {
    Orbit o;
    o.elements.inclination = inclinationDeg * kDegree;
    o.state.aodp = (kEarthRadiusKm + heightKm) / kEarthRadiusKm;
    return o;
}

TEST(CanReachMinElevation, FromTheLatitudeTheTrackComesClosestTo) {
    const struct {
        double latitudeDeg, inclinationDeg, apogeeKm;
        bool expected;
    } cases[] = {
        {70, 51.6, 420, false},    // needs about 7141 km from the Earth's centre
        {-70, 51.6, 420, false},   // the southern latitude alike
        {60, 51.6, 420, true},     // needs about 6619 km
        {51.6, 51.6, 1, true},     // the track reaches the latitude: any height
        {0, 51.6, 1, true},
        {85, 98, 150, true},       // retrograde: treated as 82 degrees
        {89, 98, 150, false},      // 98 >= 89, but the track's highest latitude is 82
        {85, 82, 150, true},
        {89, 82, 150, false},
        {90, 0, 35786, true},      // beyond the horizon the requirement turns negative
        {0, 51.6, -10, false},     // an orbit inside the Earth is never seen
        {0, 0, -10, false},
    };
    for (const auto& c : cases) {
        const Orbit o = circularOrbit(c.inclinationDeg, c.apogeeKm);
        EXPECT_EQ(canReachMinElevation(observerAt(c.latitudeDeg), o.elements, o.state, 10 * kDegree), c.expected)
            << "latitude " << c.latitudeDeg << " inclination " << c.inclinationDeg << " apogee " << c.apogeeKm;
    }
}

TEST(CanReachMinElevation, ObserverHeightRaisesTheRequirement) {
    const Orbit o = circularOrbit(51.6, 420);
    EXPECT_TRUE(canReachMinElevation(observerAt(64), o.elements, o.state, 10 * kDegree));   // needs about 6794 km
    EXPECT_FALSE(canReachMinElevation(observerAt(64, 40), o.elements, o.state, 10 * kDegree));
}

TEST(HalfPassDuration, EquatorialOrbitMovesOnlyWithTheEarth) {
    // Inclination 0: the track speed term vanishes, leaving the Earth's turn.
    Orbit o = circularOrbit(0, 0);
    o.state.aodp = 6.6107;
    o.elements.meanMotion = 0.004375;
    EXPECT_NEAR(halfPassDuration(observerAt(0), o.elements, o.state), 0.225833067, 1e-8);
}

TEST(HalfPassDuration, TrackSpeedUsesTheSameFactorAsThePosition) {
    Orbit o = circularOrbit(45, 0);
    o.state.aodp = 1.0659;
    o.elements.eccentricity = 0.001;
    o.elements.meanMotion = 0.0676;
    // 0.0038339 days with cos u in the second component instead.
    EXPECT_NEAR(halfPassDuration(observerAt(45), o.elements, o.state), 0.00308050917, 1e-10);
}

TEST(RelativePeriod, ApproachesRepeatAtMostOncePerDay) {
    const struct {
        double meanMotion, inclinationDeg, expected;
    } cases[] = {
        {0.067631508, 51.6416, 0.0645816254},        // 15.5 revolutions per day
        {0.0631, 98, 0.0691324838},                  // retrograde: the Earth's turn adds
        {1.0027 * kTwoPi / 1440, 0, 1.0},            // geostationary: capped at one day
        {0.0, 0, 1.0},
        {std::nan(""), 0, 1.0},
    };
    for (const auto& c : cases) {
        ElementSet e;
        e.meanMotion = c.meanMotion;
        e.inclination = c.inclinationDeg * kDegree;
        EXPECT_NEAR(relativePeriod(e), c.expected, 1e-9) << c.meanMotion;
    }
}

TEST(NextSearchStart, JumpsPastThePassAndAtMostFourAndAHalfHours) {
    const double t = 2461000.5;
    const struct {
        double relPeriod, halfPass, jump;
    } cases[] = {
        {0.0646, 0.0033, 0.0435},     // low orbit: three quarters of the time to the next approach
        {0.0646, 0.1, 0.024225},      // a long half pass still leaves half a period
        {1.0, 0.2, 0.1875},           // capped
        {0.0646, std::nan(""), 0.024225},
    };
    for (const auto& c : cases) EXPECT_NEAR(nextSearchStart(t, c.relPeriod, c.halfPass) - t, c.jump, 1e-9);
}

TEST(ObserverInDaylight, ComparesTheSunsZenithDistanceWithTheTwilightLimit) {
    const Vec3 observer{kEarthRadiusKm, 0, 0};
    const struct {
        double zenithDistanceDeg;
        bool civil, nautical, astronomical, other;
    } cases[] = {
        {80, true, true, true, true},      // the Sun is up
        {93, true, true, true, false},
        {99, false, true, true, false},
        {105, false, false, true, false},
        {110, false, false, false, false},
    };
    for (const auto& c : cases) {
        const double z = c.zenithDistanceDeg * kDegree;
        const Vec3 sun{1.5e8 * std::cos(z), 1.5e8 * std::sin(z), 0};
        EXPECT_EQ(observerInDaylight(observer, sun, Twilight::Civil), c.civil) << c.zenithDistanceDeg;
        EXPECT_EQ(observerInDaylight(observer, sun, Twilight::Nautical), c.nautical) << c.zenithDistanceDeg;
        EXPECT_EQ(observerInDaylight(observer, sun, Twilight::Astronomical), c.astronomical) << c.zenithDistanceDeg;
        EXPECT_EQ(observerInDaylight(observer, sun, static_cast<Twilight>(0)), c.other) << c.zenithDistanceDeg;
        EXPECT_NEAR(sunElevation(observer, sun), (90 - c.zenithDistanceDeg) * kDegree, 1e-7);
    }
}

TEST(MinSunElevationForLitSatellite, LowOrbitsNeedABrighterSky) {
    const double r = kEarthRadiusKm;
    EXPECT_NEAR(minSunElevationForLitSatellite(10 * kDegree, kEarthRadiusKm + 420, r) * kRadian, -32.73, 0.01);
    EXPECT_NEAR(minSunElevationForLitSatellite(10 * kDegree, 42164, r) * kRadian, -152.73, 0.01);
}

TEST(RangeRate, PositiveWhenReceding) {
    ObserverFrame o;
    o.position = {kEarthRadiusKm, 0, 0};
    o.velocity = {0, 0.4, 0};
    SatState s;
    s.x = 7000;
    const struct {
        double vx, vy, expected;
    } cases[] = {{1, 0, 1}, {-1, 0, -1}, {0, 7.5, 0}, {0.5, 0.4, 0.5}};
    for (const auto& c : cases) {
        s.vx = c.vx;
        s.vy = c.vy;
        EXPECT_NEAR(rangeRate(o, s), c.expected, 1e-12);
    }
}

TEST(AngleFromOrbitPlane, MeasuredAgainstTheEarthRadius) {
    SatState s;
    s.x = 7000;
    s.vy = 7.5;  // an equatorial orbit: its normal points to the pole
    const double c = kEarthRadiusKm / std::sqrt(2.0);
    const struct {
        Vec3 position;
        double expected;
    } cases[] = {{{kEarthRadiusKm, 0, 0}, 0}, {{c, 0, c}, kPi / 4}, {{0, 0, -kEarthRadiusKm}, kHalfPi}};
    for (const auto& k : cases) {
        ObserverFrame o;
        o.position = k.position;
        EXPECT_NEAR(angleFromOrbitPlane(s, o), k.expected, 1e-6);
    }
    ObserverFrame high;
    high.position = {0, 0, 7000};  // beyond the Earth radius along the normal
    EXPECT_TRUE(std::isnan(angleFromOrbitPlane(s, high)));
}

TEST(ElevationAtGroundAngle, FromZenithToHorizon) {
    const double earth = 1 / 0.000156785;
    EXPECT_NEAR(elevationAtGroundAngle(kEarthRadiusKm + 420, 0), kHalfPi, 1e-12);
    EXPECT_NEAR(elevationAtGroundAngle(2 * earth, 30 * kDegree), 36.2060240 * kDegree, 1e-8);
    EXPECT_NEAR(elevationAtGroundAngle(2 * earth, 60 * kDegree), 0, 1e-7);  // seen at the horizon
    EXPECT_LT(elevationAtGroundAngle(2 * earth, 70 * kDegree), 0);
}

// The skips hold the Sun where it was at the start and turn the observer.
class LightingSkip : public ::testing::Test {
protected:
    void SetUp() override {
        observer.place.latitudeRad = 50 * kDegree;
        observer.place.longitudeRad = 0;
        observerEci(observer, noon);
        sun = sunPosition(noon);
    }
    bool dayAt(JulianDate t) {
        ObserverFrame o = observer;
        observerEci(o, t);
        return observerInDaylight(o.position, sun, Twilight::Nautical);
    }
    double sunElevationAt(JulianDate t) {
        ObserverFrame o = observer;
        observerEci(o, t);
        return sunElevation(o.position, sun);
    }

    const JulianDate noon = 2461377.0;  // 2026 December 2, 12 h UTC: noon at longitude 0
    ObserverFrame observer;
    Vec3 sun;
};

TEST_F(LightingSkip, DarknessIsFoundToAMinute) {
    const JulianDate dusk = skipToDarkness(observer, sun, noon, noon + 1, Twilight::Nautical);
    EXPECT_TRUE(dayAt(dusk));
    EXPECT_FALSE(dayAt(dusk + kMinute));
    EXPECT_GT(dusk, noon + 4.0 / 24);  // December at 50 degrees: dark about five hours after noon
    EXPECT_LT(dusk, noon + 6.0 / 24);
}

TEST_F(LightingSkip, WindowEndingBeforeDuskEndsTheSkip) {
    const JulianDate windowEnd = noon + 4.0 / 24;
    EXPECT_EQ(skipToDarkness(observer, sun, noon, windowEnd, Twilight::Nautical), windowEnd);
}

TEST_F(LightingSkip, DarknessBetweenTheLastStepAndTheWindowEndIsFound) {
    const JulianDate dusk = skipToDarkness(observer, sun, noon, noon + 1, Twilight::Nautical);
    const JulianDate windowEnd = dusk + 5 * kMinute;
    // Three-hour steps from noon pass the window end without stopping at dusk.
    ASSERT_GT(noon + 0.125 * std::ceil((dusk - noon) / 0.125), windowEnd);
    const JulianDate found = skipToDarkness(observer, sun, noon, windowEnd, Twilight::Nautical);
    EXPECT_TRUE(dayAt(found));
    EXPECT_FALSE(dayAt(found + kMinute));
}

TEST_F(LightingSkip, DeepNightEndsWhereTheSunReachesTheThreshold) {
    const JulianDate midnight = noon + 0.5;
    const double threshold = -32.7 * kDegree;
    ASSERT_LT(sunElevationAt(midnight), threshold);
    const JulianDate end = skipToSunThreshold(observer, sun, midnight, midnight + 1, threshold);
    EXPECT_LT(sunElevationAt(end), threshold);
    EXPECT_GE(sunElevationAt(end + kMinute), threshold);
    EXPECT_GT(end, midnight);
}

TEST_F(LightingSkip, AStartAtTheWindowEndStaysThere) {
    EXPECT_EQ(skipToDarkness(observer, sun, noon, noon, Twilight::Nautical), noon);
}

// 60 degrees south in November: the sky is dark under nautical twilight for
// well under the three hours of one step of the skip, around midnight. The
// skip must stop at that night, not step across it to the next one.
TEST(LightingSkipShortNight, IsNotSteppedOver) {
    ObserverFrame observer;
    observer.place.latitudeRad = -60 * kDegree;
    observer.place.longitudeRad = 15 * kDegree;
    const JulianDate noon = 2461354.5 + 11.0 / 24;  // 2026 November 10, local noon
    const Vec3 sun = sunPosition(noon);
    auto dayAt = [&](JulianDate t) {
        ObserverFrame o = observer;
        observerEci(o, t);
        return observerInDaylight(o.position, sun, Twilight::Nautical);
    };
    JulianDate dusk = noon, dawn = 0;
    while (dayAt(dusk) && dusk < noon + 1) dusk += kMinute;  // about 10 h 43 min later
    for (dawn = dusk; !dayAt(dawn); dawn += kMinute) {
    }
    ASSERT_LT(dusk, noon + 1);
    ASSERT_LT(dawn - dusk, 0.125);  // about two hours

    // From 12:30 local time three-hour steps land just before dusk and just after dawn.
    const JulianDate from = noon + 1.5 / 24;
    observerEci(observer, from);
    const JulianDate found = skipToDarkness(observer, sun, from, noon + 1, Twilight::Nautical);
    EXPECT_TRUE(dayAt(found));
    EXPECT_FALSE(dayAt(found + kMinute));
    EXPECT_NEAR(found, dusk, kMinute);
}

}  // namespace
}  // namespace orbilo
