// The visible-passes search: skipping daylight and deep night, and the
// geostationary case that is up the whole time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"
#include "engine/sun.h"
#include "pass_test_orbits.h"
#include "passes/pass_estimates.h"
#include "passes/pass_search.h"
#include "passes/window_passes.h"

namespace orbilo {
namespace {

using test::kMinute;
using test::kNov10;
using test::kSecond;
using test::observerAt;
using test::parseOrbit;
using test::Propagated;

PassSearchSettings settingsFor(PassMode mode) {
    PassSearchSettings p;
    p.mode = mode;
    return p;  // 10 degrees, nautical twilight
}

// The first time from t on, to the second, at which the condition fails,
// with the Sun held where it stood at t, as the skips hold it.
template <typename Condition>
JulianDate endOfCondition(ObserverFrame observer, JulianDate t, Condition holds) {
    const Vec3 sun = sunPosition(t);
    for (;; t += kSecond) {
        observerEci(observer, t);
        if (!holds(observer.position, sun)) return t;
    }
}

// GOES 19 seen from 40 N 75 W, 44 degrees up in the south all the time.
class GeostationaryPass : public ::testing::Test {
protected:
    GeostationaryPass() : elements(parseOrbit(test::kGeostationary)), observer(observerAt(40, -75)) {
        Propagated sat(elements);
        halfPass = halfPassDuration(observer, elements, sat.state());
        dusk = endOfCondition(observer, morning, [](const Vec3& p, const Vec3& s) {
            return observerInDaylight(p, s, Twilight::Nautical);
        });
    }
    bool firstCall(PassRecord& pass, JulianDate from, JulianDate to, const PassSearchSettings& settings) {
        Propagated sat(elements);
        ObserverFrame frame = observer;
        return findNextPass(pass, from, to, sat.propagator(), frame, settings);
    }

    const ElementSet elements;
    const ObserverFrame observer;
    const JulianDate morning = kNov10 + 14.0 / 24;  // 9 h local time
    double halfPass = 0;
    JulianDate dusk = 0;  // the sky dark under nautical twilight
};

TEST_F(GeostationaryPass, VisibleSearchFromTheMorningStartsAHalfPassBeforeDark) {
    ASSERT_GT(dusk - halfPass, morning);
    PassRecord p;
    ASSERT_TRUE(firstCall(p, morning, dusk + 3.0 / 24, settingsFor(PassMode::VisibleOnly)));
    EXPECT_NEAR(p.samples[0].time, dusk - halfPass, kMinute + kSecond);
    EXPECT_EQ(p.samples[8].time, dusk + 3.0 / 24);
}

TEST_F(GeostationaryPass, DarknessShortlyBeforeTheWindowEndStillCounts) {
    // The window ends after dusk but before the next three-hour step of the skip.
    const JulianDate to = dusk + 5 * kMinute;
    ASSERT_GT(morning + 0.125 * std::ceil((dusk - morning) / 0.125), to);
    PassRecord p;
    ASSERT_TRUE(firstCall(p, morning, to, settingsFor(PassMode::VisibleOnly)));
    EXPECT_NEAR(p.samples[0].time, dusk - halfPass, kMinute + kSecond);
    EXPECT_EQ(p.samples[8].time, to);
}

TEST_F(GeostationaryPass, VisibleSearchNeverStartsBeforeTheSearchTime) {
    const JulianDate from = dusk - 1.0 / 24;  // less than a half pass before dark
    PassRecord p;
    ASSERT_TRUE(firstCall(p, from, dusk + 3.0 / 24, settingsFor(PassMode::VisibleOnly)));
    EXPECT_EQ(p.samples[0].time, from);
}

TEST_F(GeostationaryPass, WindowEndingBeforeDuskHasNoVisiblePass) {
    const JulianDate to = dusk - 0.5 / 24;
    EXPECT_TRUE(findPassesInWindow(elements, observer, morning, to, settingsFor(PassMode::VisibleOnly)).empty());
    EXPECT_EQ(findPassesInWindow(elements, observer, morning, to, settingsFor(PassMode::All)).size(), 1u);
}

TEST_F(GeostationaryPass, AllPassesModeGivesOnePassForTheWholeWindow) {
    const std::vector<PassRecord> passes = findPassesInWindow(elements, observer, kNov10, kNov10 + 2, settingsFor(PassMode::All));
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].samples[0].time, kNov10);
    EXPECT_EQ(passes[0].samples[8].time, kNov10 + 2);
    for (const PassSample& s : passes[0].samples) EXPECT_NEAR(s.elevation * kRadian, 43.8, 0.5);
}

// A low orbit from 48 N 15 E at local midnight in November: the Sun is far
// lower than the -32.9 degrees below which nothing of this orbit can be lit
// and 10 degrees up.
class DeepNight : public ::testing::Test {
protected:
    DeepNight() : elements(parseOrbit(test::kLowOrbit)), observer(observerAt(48, 15)) {
        Propagated sat(elements);
        threshold = minSunElevationForLitSatellite(10 * kDegree, apogeeRadius(elements, sat.state()), kEarthRadiusKm);
        thresholdReached = endOfCondition(observer, midnight, [this](const Vec3& p, const Vec3& s) {
            return sunElevation(p, s) < threshold;
        });
    }

    const ElementSet elements;
    const ObserverFrame observer;
    const JulianDate midnight = kNov10 + 23.0 / 24;
    double threshold = 0;
    JulianDate thresholdReached = 0;
};

TEST_F(DeepNight, VisibleSearchJumpsToTheSunThreshold) {
    ASSERT_GT(thresholdReached, midnight + 1.0 / 24);
    Propagated sat(elements);
    ObserverFrame frame = observer;
    PassRecord p;
    JulianDate searchTime = midnight;
    const JulianDate windowEnd = midnight + 1;
    const bool found = findNextPass(p, searchTime, windowEnd, sat.propagator(), frame, settingsFor(PassMode::VisibleOnly));
    EXPECT_GT(searchTime, thresholdReached);
    if (found) {
        EXPECT_GE(p.samples[0].time, thresholdReached - kMinute - kSecond);
    }

    // A window that ends before the threshold takes one call and has no pass.
    searchTime = midnight;
    EXPECT_FALSE(
        findNextPass(p, searchTime, thresholdReached - 10 * kMinute, sat.propagator(), frame, settingsFor(PassMode::VisibleOnly)));
    EXPECT_GE(searchTime, thresholdReached - 10 * kMinute);
}

}  // namespace
}  // namespace orbilo
