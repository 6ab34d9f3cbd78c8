// Deep-space propagation: the resonance classes, the integrator's restart and
// stepping rules, the periodic cache and the small-inclination branch.
#include "engine/deep_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/constants.h"
#include "engine/element_fixtures.h"
#include "engine/two_line_elements.h"

namespace orbilo {
namespace {

using test::OrbitParams;
using test::Satellite;

OrbitParams geostationary() {
    OrbitParams o;
    o.revPerDay = 1.0027;
    o.eccentricity = 0.0002;
    o.inclinationDeg = 0.05;
    o.bstar = 0.0;
    return o;
}

OrbitParams molniya() {
    OrbitParams o;
    o.revPerDay = 2.006;
    o.eccentricity = 0.7;
    o.inclinationDeg = 63.4;
    o.argPerigeeDeg = 270.0;
    o.bstar = 1e-5;
    return o;
}

OrbitParams gps() {
    OrbitParams o;
    o.revPerDay = 2.0056;
    o.eccentricity = 0.01;
    o.inclinationDeg = 55.0;
    o.bstar = 0.0;
    return o;
}

// Longitude under the satellite, radians east of Greenwich in (−π, π].
double subLongitude(const SatState& s, JulianDate t) {
    return std::remainder(std::atan2(s.y, s.x) - siderealAngle(t), 2.0 * M_PI);
}

bool sameState(const SatState& a, const SatState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(DeepSpace, ResonanceClasses) {
    struct Case {
        const char* what;
        OrbitParams orbit;
        int resonance, synchronous;
    };
    OrbitParams halfEccentric = molniya();
    halfEccentric.eccentricity = 0.5;
    OrbitParams belowHalf = molniya();
    belowHalf.eccentricity = 0.499;
    OrbitParams slowDay = geostationary();
    slowDay.revPerDay = 0.79;
    const Case cases[] = {
        {"geostationary", geostationary(), 1, 1},
        {"Molniya", molniya(), 1, 0},
        {"GPS, e < 0.5", gps(), 0, 0},
        {"12-hour, e = 0.5", halfEccentric, 1, 0},
        {"12-hour, e = 0.499", belowHalf, 0, 0},
        {"0.79 rev/day", slowDay, 0, 0},
    };
    for (const Case& c : cases) {
        Satellite sat(c.orbit);
        ASSERT_EQ(sat.state.deep, 1) << c.what;
        EXPECT_EQ(sat.deep.resonance, c.resonance) << c.what;
        EXPECT_EQ(sat.deep.synchronous, c.synchronous) << c.what;
    }
}

TEST(DeepSpace, GeostationarySatelliteStaysOverItsStation) {
    // GOES 19 is kept at 75.2° W.
    ElementSet el;
    ASSERT_EQ(parseTwoLineElements(el, "1 60133U 24119A   26314.28750544 -.00000239  00000+0  00000+0 0  9994",
                                   "2 60133   0.0034  70.9232 0000669 225.8123 141.0578  1.00272638  8428"),
              1);
    Satellite sat(el);
    ASSERT_EQ(sat.deep.synchronous, 1);
    for (const double days : {0.0, 0.5, 1.0, 3.0, 7.0}) {
        const SatState s = sat.at(days * 1440.0);
        EXPECT_NEAR(subLongitude(s, el.epochJd + days) / kDegree, -75.2, 0.1) << days;
        EXPECT_NEAR(test::radiusKm(s), 42164.0, 10.0) << days;
        EXPECT_LT(std::fabs(s.z), 50.0) << days;
    }
}

TEST(DeepSpace, MolniyaGroundTrackRepeatsEverySiderealDay) {
    Satellite sat(molniya());
    const double perigeeKm = sat.state.aodp * (1.0 - 0.7) * 6378.135;
    const double apogeeKm = sat.state.aodp * (1.0 + 0.7) * 6378.135;
    const double siderealDayMinutes = 1436.0682;
    for (const double t0 : {0.0, 5000.0, 20000.0}) {
        const SatState a = sat.at(t0);
        const SatState b = sat.at(t0 + siderealDayMinutes);
        EXPECT_GT(test::radiusKm(a), perigeeKm - 100.0);
        EXPECT_LT(test::radiusKm(a), apogeeKm + 100.0);
        // Two revolutions per sidereal day bring it back over the same point.
        const JulianDate ta = sat.elements.epochJd + t0 / 1440.0;
        const JulianDate tb = ta + siderealDayMinutes / 1440.0;
        EXPECT_NEAR(std::remainder(subLongitude(b, tb) - subLongitude(a, ta), 2.0 * M_PI), 0.0, 2.0 * kDegree) << t0;
        EXPECT_NEAR(b.z, a.z, 300.0) << t0;
    }
}

TEST(DeepSpace, GpsOrbitKeepsItsRadius) {
    Satellite sat(gps());
    for (const double days : {0.0, 1.0, 7.0, 30.0}) {
        const double r = test::radiusKm(sat.at(days * 1440.0));
        EXPECT_NEAR(r, 26560.0, 0.011 * 26560.0 + 50.0) << days;
    }
}

TEST(DeepSpace, ForwardPropagationEqualsAFreshOne) {
    for (const OrbitParams& o : {geostationary(), molniya()}) {
        Satellite moving(o);
        for (const double t : {0.0, 100.0, 800.0, 1500.0, 4000.0, 4040.0, 20000.0}) {
            Satellite fresh(o);
            EXPECT_TRUE(sameState(moving.at(t), fresh.at(t))) << t;
        }
    }
}

TEST(DeepSpace, CrossingTheEpochRestartsTheIntegrator) {
    for (const OrbitParams& o : {geostationary(), molniya()}) {
        Satellite sat(o);
        sat.at(3000.0);
        EXPECT_DOUBLE_EQ(sat.deep.atime, 2880.0);
        const SatState before = sat.at(-1000.0);
        EXPECT_DOUBLE_EQ(sat.deep.atime, -720.0);
        Satellite fresh(o);
        EXPECT_TRUE(sameState(before, fresh.at(-1000.0)));
        // And back again.
        const SatState after = sat.at(1000.0);
        Satellite fresh2(o);
        EXPECT_TRUE(sameState(after, fresh2.at(1000.0)));
    }
}

TEST(DeepSpace, MovingBackTowardTheEpochStepsBackwards) {
    for (const double sign : {1.0, -1.0}) {
        Satellite sat(molniya());
        sat.at(sign * 5000.0);
        EXPECT_DOUBLE_EQ(sat.deep.atime, sign * 4320.0);
        const SatState back = sat.at(sign * 1000.0);
        EXPECT_DOUBLE_EQ(sat.deep.atime, sign * 720.0);
        Satellite fresh(molniya());
        EXPECT_LT(test::distanceKm(back, fresh.at(sign * 1000.0)), 1e-3) << sign;
    }
}

TEST(DeepSpace, PeriodicTermsAreReusedWithinThirtyMinutes) {
    Satellite sat(gps());
    sat.at(100.0);
    EXPECT_NEAR(sat.deep.savtsn, 100.0, 1e-6);
    const double pe = sat.deep.pe;
    const SatState cached = sat.at(110.0);
    EXPECT_NEAR(sat.deep.savtsn, 100.0, 1e-6);
    EXPECT_EQ(sat.deep.pe, pe);
    // The reuse is visible against a fresh evaluation at 110 minutes, but small.
    Satellite fresh(gps());
    const SatState evaluated = fresh.at(110.0);
    EXPECT_FALSE(sameState(cached, evaluated));
    EXPECT_LT(test::distanceKm(cached, evaluated), 1.0);

    sat.at(131.0);
    EXPECT_NEAR(sat.deep.savtsn, 131.0, 1e-6);
    EXPECT_NE(sat.deep.pe, pe);
    // The first propagation after initialisation always evaluates.
    Satellite again(gps());
    EXPECT_EQ(again.deep.savtsn, 1e20);
    again.at(0.0);
    EXPECT_NEAR(again.deep.savtsn, 0.0, 1e-6);
}

TEST(DeepSpace, SmallInclinationNodeNearZeroAndTwoPi) {
    // Nodes of 1° and 359° below 0.2 rad of inclination: the two orbits are
    // one orbit turned by 2° about the pole, which the results must show.
    OrbitParams o;
    o.revPerDay = 3.0;
    o.eccentricity = 0.02;
    o.inclinationDeg = 5.0;
    o.bstar = 0.0;
    o.raanDeg = 1.0;
    Satellite east(o);
    o.raanDeg = 359.0;
    Satellite west(o);
    ASSERT_LT(east.deep.xqncl, 0.2);
    const double turn = 2.0 * kDegree;
    for (const double t : {0.0, 600.0, 1440.0, 5000.0}) {
        const SatState a = east.at(t);
        const SatState b = west.at(t);
        SatState turned = b;
        turned.x = b.x * std::cos(turn) - b.y * std::sin(turn);
        turned.y = b.x * std::sin(turn) + b.y * std::cos(turn);
        EXPECT_LT(test::distanceKm(a, turned), 1.0) << t;
    }
}

TEST(DeepSpace, SmallInclinationMovesSmoothlyWhileTheNodeTurnsPastZero) {
    // A 4-hour orbit below 0.2 rad of inclination whose node regresses by
    // about 0.9° a day: from 0.5° it passes below 0 within a day, and from
    // 359.5° it passes 360° within a day before the epoch. Every minute the
    // satellite moves its speed times 60 s; a node taken a turn apart would
    // throw it about 380 km along its orbit at once.
    struct Case {
        double raanDeg, fromMinutes, toMinutes;
    };
    for (const Case& c : {Case{0.5, 0.0, 2880.0}, Case{359.5, -2880.0, 0.0}}) {
        OrbitParams o;
        o.revPerDay = 6.0;
        o.eccentricity = 0.001;
        o.inclinationDeg = 5.0;
        o.bstar = 0.0;
        o.raanDeg = c.raanDeg;
        Satellite sat(o);
        ASSERT_EQ(sat.state.deep, 1);
        ASSERT_LT(sat.deep.xqncl, 0.2);
        SatState before = sat.at(c.fromMinutes);
        for (double t = c.fromMinutes + 1.0; t <= c.toMinutes; t += 1.0) {
            const SatState now = sat.at(t);
            const double expected = 0.5 * (test::speedKms(before) + test::speedKms(now)) * 60.0;
            ASSERT_NEAR(test::distanceKm(before, now), expected, 0.01 * expected) << c.raanDeg << " at " << t;
            before = now;
        }
    }
}

}  // namespace
}  // namespace orbilo
