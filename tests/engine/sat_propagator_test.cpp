#include "engine/sat_propagator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "element_fixtures.h"

namespace orbilo {
namespace {

using test::makeElements;
using test::OrbitParams;

bool sameBits(const SatState& a, const SatState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(const DeepState& a, const DeepState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A one-day orbit: resonant, so its integrator state moves with every propagation.
const ElementSet kSynchronous = makeElements({1.0027, 0.0002, 0.1, 70.0, 225.0, 140.0, 0.0});
const ElementSet kLowOrbit = makeElements({});

TEST(SatPropagator, GivesTheEngineFunctionsResultsToTheBit) {
    const double minutes[] = {0.0, 90.0, -600.0, 2880.0, 10000.0};
    for (const ElementSet& el : {kLowOrbit, kSynchronous}) {
        DeepState deep;
        PropState state;
        state.deepState = &deep;
        ASSERT_EQ(initPropagator(state, el), 0);
        SatPropagator sat;
        ASSERT_EQ(sat.init(el), 0);
        EXPECT_EQ(sat.state().deep, state.deep);
        for (double m : minutes) {
            SatState expected, got;
            const JulianDate t = el.epochJd + m / 1440.0;
            ASSERT_EQ(sat.propagate(t, got), propagate(el, state, expected, t)) << m;
            EXPECT_TRUE(sameBits(got, expected)) << m;
        }
    }
}

// Every way of getting a second propagator from a first: each must work in
// its own deep-space area, not in the one it came from.
TEST(SatPropagator, CopiesAndMovesWorkInTheirOwnArea) {
    SatPropagator original(kSynchronous);
    SatState s;
    ASSERT_EQ(original.propagate(kSynchronous.epochJd + 1.0, s), kPropagateOk);

    std::vector<SatPropagator> others;
    others.emplace_back(original);                  // copy construction
    others.emplace_back(SatPropagator(original));   // move construction
    SatPropagator assigned(kLowOrbit);
    assigned = original;
    others.push_back(assigned);
    SatPropagator moved(kLowOrbit);
    moved = SatPropagator(original);
    others.push_back(moved);
    others.reserve(others.size() * 4);  // and the vector's own moves

    const DeepState before = original.deepState();
    for (SatPropagator& other : others) {
        EXPECT_TRUE(sameBits(other.deepState(), before));
        ASSERT_EQ(other.propagate(kSynchronous.epochJd + 5.0, s), kPropagateOk);
        EXPECT_FALSE(sameBits(other.deepState(), before));  // the integrator moved on
    }
    EXPECT_TRUE(sameBits(original.deepState(), before));

    // And the original goes on in its own area.
    ASSERT_EQ(original.propagate(kSynchronous.epochJd + 3.0, s), kPropagateOk);
    EXPECT_FALSE(sameBits(original.deepState(), before));
    EXPECT_TRUE(sameBits(others.front().deepState(), others.back().deepState()));
}

TEST(SatPropagator, ACopyGoesOnAsTheOriginalWould) {
    SatPropagator original(kSynchronous);
    SatState s;
    ASSERT_EQ(original.propagate(kSynchronous.epochJd + 2.0, s), kPropagateOk);
    SatPropagator copy = original;
    for (double days : {2.5, 4.0, 1.0}) {
        SatState a, b;
        const JulianDate t = kSynchronous.epochJd + days;
        ASSERT_EQ(original.propagate(t, a), kPropagateOk);
        ASSERT_EQ(copy.propagate(t, b), kPropagateOk);
        EXPECT_TRUE(sameBits(a, b)) << days;
    }
}

TEST(SatPropagator, InitStartsAfreshForNewElements) {
    SatPropagator sat(kSynchronous);
    SatState s;
    ASSERT_EQ(sat.propagate(kSynchronous.epochJd + 3.0, s), kPropagateOk);
    ASSERT_EQ(sat.init(kLowOrbit), 0);
    EXPECT_EQ(sat.elements().meanMotion, kLowOrbit.meanMotion);
    EXPECT_EQ(sat.state().deep, 0);
    EXPECT_TRUE(sameBits(sat.deepState(), DeepState{}));

    SatPropagator fresh(kLowOrbit);
    SatState a, b;
    sat.propagate(kLowOrbit.epochJd + 0.3, a);
    fresh.propagate(kLowOrbit.epochJd + 0.3, b);
    EXPECT_TRUE(sameBits(a, b));
}

// A nearly circular orbit at 207 km whose position first dips below 90 km
// while the mean orbit still lies above it, so that the model alone would
// give positions again for a while: once decayed, it stays decayed later,
// and only later.
TEST(SatPropagator, StaysDecayedAfterTheFirstDecayedTime) {
    const ElementSet elements = makeElements({16.25, 0.0, 51.6, 120.0, 90.0, 30.0, 1e-3});
    SatPropagator satellite(elements);
    SatState out;
    JulianDate decayed = 0;
    for (JulianDate t = elements.epochJd; t < elements.epochJd + 30; t += 1.0 / 2880) {
        if (satellite.propagate(t, out) == kPropagateDecayed) {
            decayed = t;
            break;
        }
    }
    ASSERT_GT(decayed, 0);
    // The model by itself has positions again after that time.
    SatPropagator fresh(elements);
    int laterPositions = 0;
    for (int minute = 1; minute <= 600; ++minute) {
        laterPositions += fresh.propagate(decayed + minute / 1440.0, out) == kPropagateOk;
        fresh = SatPropagator(elements);
    }
    EXPECT_GT(laterPositions, 0);

    for (int minute = 1; minute <= 600; ++minute) {
        EXPECT_EQ(satellite.propagate(decayed + minute / 1440.0, out), kPropagateDecayed) << minute;
        EXPECT_TRUE(sameBits(out, SatState{}));
    }
    EXPECT_EQ(satellite.propagate(decayed - 1.0 / 1440, out), kPropagateOk);
    // New elements start afresh.
    satellite.init(elements);
    EXPECT_EQ(satellite.propagate(decayed - 1.0 / 1440, out), kPropagateOk);
}

}  // namespace
}  // namespace orbilo
