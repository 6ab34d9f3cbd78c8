// Near-Earth propagation, the choice of model, and what callers see for
// elements and times outside the model.
#include "engine/propagator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/constants.h"
#include "engine/element_fixtures.h"

namespace orbilo {
namespace {

using test::OrbitParams;
using test::Satellite;

constexpr double kEarthRadius = 6378.135;

// Mean motion (rev/day) of a circular orbit whose recovered a″₀ puts the
// perigee at the given height, found by bisection on the initialisation.
double revPerDayForPerigee(double perigeeKm, OrbitParams o) {
    double lo = 14.0, hi = 17.5;  // perigee falls as the mean motion rises
    for (int i = 0; i < 60; ++i) {
        o.revPerDay = 0.5 * (lo + hi);
        Satellite sat(o);
        const double perigee = (sat.state.aodp * (1.0 - o.eccentricity) - 1.0) * kEarthRadius;
        (perigee > perigeeKm ? lo : hi) = o.revPerDay;
    }
    return o.revPerDay;
}

TEST(ModelChoice, PeriodOf225MinutesIsDeepSpace) {
    // Bisection on the mean motion for the boundary of the deep flag.
    OrbitParams o;
    o.inclinationDeg = 10.0;  // n″₀ < n₀ here, so the recovered period is the longer one
    double shortPeriod = 1440.0 / 200.0, longPeriod = 1440.0 / 250.0;  // rev/day
    for (int i = 0; i < 200; ++i) {
        o.revPerDay = 0.5 * (shortPeriod + longPeriod);
        if (o.revPerDay == shortPeriod || o.revPerDay == longPeriod) break;
        Satellite sat(o);
        (sat.state.deep ? longPeriod : shortPeriod) = o.revPerDay;
    }
    o.revPerDay = longPeriod;
    Satellite deep(o);
    o.revPerDay = shortPeriod;
    Satellite nearEarth(o);
    EXPECT_EQ(deep.state.deep, 1);
    EXPECT_EQ(nearEarth.state.deep, 0);
    EXPECT_GE(kTwoPi / deep.state.xnodp, 225.0);
    EXPECT_LT(kTwoPi / nearEarth.state.xnodp, 225.0);
    // The raw mean motion alone would call this orbit near-Earth.
    EXPECT_LT(kTwoPi / deep.elements.meanMotion, 225.0);
}

TEST(ModelChoice, DeepSpaceWithoutDeepStateIsRefused) {
    OrbitParams o;
    o.revPerDay = 2.0;
    o.eccentricity = 0.01;
    const ElementSet el = test::makeElements(o);
    PropState state;
    state.xnodp = 123.0;  // left over from before
    EXPECT_EQ(initPropagator(state, el), 1);
    EXPECT_EQ(state.deep, 1);
    EXPECT_EQ(state.xnodp, 0.0);
    SatState out;
    out.x = 1.0;
    EXPECT_EQ(propagate(el, state, out, el.epochJd), kPropagateFailed);
    EXPECT_EQ(out.x, 0.0);
}

TEST(ModelChoice, ReinitialisingClearsTheOldStates) {
    OrbitParams geo;
    geo.revPerDay = 1.0027;
    geo.eccentricity = 0.0002;
    geo.inclinationDeg = 0.05;
    Satellite sat(geo);
    ASSERT_EQ(sat.state.deep, 1);
    sat.at(5000.0);
    ASSERT_NE(sat.deep.atime, 0.0);

    sat.elements = test::makeElements(OrbitParams{});
    ASSERT_EQ(initPropagator(sat.state, sat.elements), 0);
    EXPECT_EQ(sat.state.deep, 0);
    EXPECT_EQ(sat.state.deepState, &sat.deep);
    const DeepState cleared{};
    EXPECT_EQ(std::memcmp(&sat.deep, &cleared, sizeof cleared), 0);
}

TEST(NearEarth, DensityReferenceHeightFollowsLowPerigees) {
    // For a circular orbit at i = 54.7356° (3cos²i = 1), C1 / (B* n″₀ a″₀) is
    // the density factor ((q₀ − s) / (perigee − s))⁴ with q₀ = 120 km and the
    // reference height s = 78 km, lowered to perigee − 78 km below a 156 km
    // perigee and to 20 km below 98 km.
    OrbitParams o;
    o.eccentricity = 0.0;
    o.inclinationDeg = 54.7356103;
    o.bstar = 1e-4;
    for (const double perigeeKm : {80.0, 97.0, 99.0, 120.0, 155.0, 157.0, 190.0, 300.0}) {
        o.revPerDay = revPerDayForPerigee(perigeeKm, o);
        Satellite sat(o);
        const double perigee = (sat.state.aodp - 1.0) * kEarthRadius;
        const double s = perigee <= 98.0 ? 20.0 : perigee <= 156.0 ? perigee - 78.0 : 78.0;
        const double expected = std::pow((120.0 - s) / (perigee - s), 4);
        const double factor = sat.state.c1 / (o.bstar * sat.state.xnodp * sat.state.aodp);
        EXPECT_NEAR(factor / expected, 1.0, 1e-6) << "perigee " << perigeeKm;
    }
}

TEST(NearEarth, BranchesAgreeAtTheirBoundaries) {
    // Both sides of 156 km and of 98 km give nearly the same constants.
    OrbitParams o;
    o.eccentricity = 0.0005;
    for (const double boundaryKm : {156.0, 98.0}) {
        o.revPerDay = revPerDayForPerigee(boundaryKm - 0.001, o);
        Satellite below(o);
        o.revPerDay = revPerDayForPerigee(boundaryKm + 0.001, o);
        Satellite above(o);
        EXPECT_NEAR(below.state.c1 / above.state.c1, 1.0, 1e-3) << boundaryKm;
        EXPECT_NEAR(below.state.c4 / above.state.c4, 1.0, 1e-3) << boundaryKm;
    }
}

TEST(NearEarth, PerigeeBelow220KmTruncatesTheDrag) {
    OrbitParams o;
    o.eccentricity = 0.001;
    o.bstar = 5e-4;
    o.revPerDay = revPerDayForPerigee(221.0, o);
    Satellite high(o);
    o.revPerDay = revPerDayForPerigee(219.0, o);
    Satellite low(o);
    EXPECT_EQ(high.state.simple, 0);
    EXPECT_NE(high.state.d2, 0.0);
    EXPECT_EQ(low.state.simple, 1);
    EXPECT_EQ(low.state.d2, 0.0);
    EXPECT_EQ(low.state.t5cof, 0.0);

    // The truncated propagation reads none of the dropped terms.
    const SatState before = low.at(300.0);
    for (double* f : {&low.state.d2, &low.state.d3, &low.state.d4, &low.state.t3cof, &low.state.t4cof,
                      &low.state.t5cof, &low.state.omgcof, &low.state.xmcof, &low.state.c5})
        *f = 1e3;
    const SatState after = low.at(300.0);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    // The full one does.
    const SatState full = high.at(300.0);
    high.state.d2 *= 2.0;
    EXPECT_GT(test::distanceKm(full, high.at(300.0)), 0.0);
}

TEST(NearEarth, NearCircularOrbitMovesAtCircularSpeed) {
    OrbitParams o;
    o.eccentricity = 0.0001;
    Satellite sat(o);
    for (const double t : {-1440.0, -10.0, 0.0, 45.0, 1440.0}) {
        int status = -1;
        const SatState s = sat.at(t, &status);
        ASSERT_EQ(status, kPropagateOk) << t;
        const double r = test::radiusKm(s);
        const double v = test::speedKms(s);
        EXPECT_NEAR(r, sat.state.aodp * kEarthRadius, 25.0) << t;
        EXPECT_NEAR(v, std::sqrt(398600.8 / r), 0.01) << t;
        const double radialKms = (s.x * s.vx + s.y * s.vy + s.z * s.vz) / r;
        EXPECT_LT(std::fabs(radialKms), 0.01) << t;
    }
}

TEST(NearEarth, EccentricOrbitHasRadialVelocityOfOrderE) {
    OrbitParams o;
    o.revPerDay = 12.0;
    o.eccentricity = 0.05;
    o.meanAnomalyDeg = 90.0;  // halfway between perigee and apogee
    Satellite sat(o);
    const SatState s = sat.at(0.0);
    const double r = test::radiusKm(s);
    const double radialKms = (s.x * s.vx + s.y * s.vy + s.z * s.vz) / r;
    const double circular = std::sqrt(398600.8 / (sat.state.aodp * kEarthRadius));
    EXPECT_NEAR(radialKms / circular, o.eccentricity, 0.01);
}

// Whatever the elements and times, no number that is not finite comes out,
// and a failed propagation says so and gives the Earth's centre.
TEST(Guards, NothingNonFiniteLeavesPropagate) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        OrbitParams orbit;
        double tsince;
        int status;
    };
    auto orbit = [](double revPerDay, double e, double incl, double bstar) {
        OrbitParams o;
        o.revPerDay = revPerDay;
        o.eccentricity = e;
        o.inclinationDeg = incl;
        o.bstar = bstar;
        return o;
    };
    const Case cases[] = {
        {"circular, full drag", orbit(15.5, 0.0, 51.6, 1e-4), 100.0, kPropagateOk},
        {"circular, no drag", orbit(15.5, 0.0, 51.6, 0.0), 100.0, kPropagateOk},
        {"circular, low perigee", orbit(16.4, 0.0, 51.6, 1e-4), 100.0, kPropagateOk},
        {"circular, equatorial", orbit(15.5, 0.0, 0.0, 1e-4), 100.0, kPropagateOk},
        {"circular deep-space, equatorial", orbit(1.0027, 0.0, 0.0, 0.0), 100.0, kPropagateOk},
        {"deep-space, equatorial", orbit(2.0, 0.01, 0.0, 1e-4), 100.0, kPropagateOk},
        {"12-hour resonance, equatorial", orbit(2.006, 0.7, 0.0, 1e-4), 100.0, kPropagateOk},
        {"eccentricity 1", orbit(15.5, 1.0, 51.6, 1e-4), 10.0, kPropagateFailed},
        {"hyperbolic", orbit(15.5, 1.5, 51.6, 1e-4), 10.0, kPropagateFailed},
        {"zero mean motion", orbit(0.0, 0.001, 51.6, 1e-4), 10.0, kPropagateFailed},
        {"negative mean motion", orbit(-15.5, 0.001, 51.6, 1e-4), 10.0, kPropagateFailed},
        {"NaN eccentricity", orbit(15.5, nan, 51.6, 1e-4), 10.0, kPropagateFailed},
        {"infinite drag", orbit(15.5, 0.001, 51.6, inf), 10.0, kPropagateDecayed},
        {"drag eats the orbit", orbit(15.5, 0.001, 51.6, 0.5), 30000.0, kPropagateDecayed},
        {"deep-space perigee sinks below the surface", orbit(2.0, 0.745, 51.6, 1.0), 1e6, kPropagateDecayed},
        {"deep-space drag eats the orbit", orbit(2.0, 0.745, 51.6, 1.0), 3e6, kPropagateDecayed},
        {"far future", orbit(15.5, 0.001, 51.6, 0.0), 2e8, kPropagateFailed},
        {"far future, resonant", orbit(1.0027, 0.001, 0.1, 0.0), 2e8, kPropagateFailed},
        {"infinite time", orbit(1.0027, 0.001, 0.1, 0.0), inf, kPropagateFailed},
        {"NaN time", orbit(15.5, 0.001, 51.6, 0.0), nan, kPropagateFailed},
    };
    for (const Case& c : cases) {
        Satellite sat(c.orbit);
        int status = -1;
        const SatState s = sat.at(c.tsince, &status);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_TRUE(test::allFinite(s)) << c.what;
        if (status != kPropagateOk) {
            EXPECT_EQ(test::radiusKm(s) + test::speedKms(s), 0.0) << c.what;
        }
    }
}

TEST(Guards, CircularOrbitsContinueTheNearlyCircularOnes) {
    // The guarded constants at e = 0 give the orbit that e = 1e-9 gives,
    // to well within the model's accuracy.
    for (const double revPerDay : {15.5, 16.4, 1.0027}) {
        OrbitParams o;
        o.revPerDay = revPerDay;
        o.eccentricity = 0.0;
        Satellite circular(o);
        o.eccentricity = 1e-9;
        Satellite nearly(o);
        for (const double t : {0.0, 500.0, 1440.0})
            EXPECT_LT(test::distanceKm(circular.at(t), nearly.at(t)), 0.01) << revPerDay << " at " << t;
    }
}

TEST(Guards, EquatorialDeepSpaceContinuesTheNearlyEquatorial) {
    OrbitParams o;
    o.revPerDay = 1.0027;
    o.eccentricity = 0.0003;
    o.inclinationDeg = 0.0;
    Satellite equatorial(o);
    o.inclinationDeg = 1e-7;
    Satellite nearly(o);
    for (const double t : {0.0, 2000.0, 10000.0})
        EXPECT_LT(test::distanceKm(equatorial.at(t), nearly.at(t)), 0.01) << t;
}

// Objects coming down, minute by minute from the epoch: the first time
// without a position is where the model's limits are reached (the position
// below 90 km, or the mean eccentricity pushed out of its range by the drag),
// never after the satellite has gone lower than 90 km, and with a low perigee
// it comes before the position has gone far below 150 km.
TEST(Decay, ReportedWhereTheModelsLimitsAreReached) {
    const struct {
        const char* what;
        double eccentricity, bstar;
    } cases[] = {
        {"circular, perigee 207 km", 0.0, 1e-3},
        {"perigee 193 km", 0.002, 2e-4},
        {"perigee 141 km, heavy drag", 0.01, 1e-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrbitParams o;
        o.revPerDay = 16.25;
        o.eccentricity = c.eccentricity;
        o.bstar = c.bstar;
        Satellite sat(o);
        int status = kPropagateOk;
        double lowest = 1e9;
        double t = 0;
        for (; t < 60 * 1440.0; t += 0.5) {
            const SatState s = sat.at(t, &status);
            if (status != kPropagateOk) break;
            lowest = std::min(lowest, test::radiusKm(s) - kEarthRadius);
        }
        EXPECT_EQ(status, kPropagateDecayed) << "after " << t / 1440 << " days";
        EXPECT_GE(lowest, 90.0);
        EXPECT_LT(lowest, 150.0);
    }
}

}  // namespace
}  // namespace orbilo
