#include "passes/pass_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "engine/constants.h"
#include "engine/sun.h"
#include "pass_test_orbits.h"
#include "passes/pass_estimates.h"
#include "passes/pass_visibility.h"
#include "passes/window_passes.h"

namespace orbilo {
namespace {

using test::BruteForceScan;
using test::kMinute;
using test::kNov10;
using test::kSecond;
using test::observerAt;
using test::parseOrbit;
using test::Propagated;
using test::TestOrbit;

PassSearchSettings searchSettings(PassMode mode, double minCulminationDeg = 10, Twilight twilight = Twilight::Nautical) {
    return {minCulminationDeg * kDegree, mode, twilight};
}

// A low orbit from 48 degrees north, with its passes over a day found by the
// scan, to start and end windows in the middle of them.
class LowOrbitPass : public ::testing::Test {
protected:
    LowOrbitPass() : elements(parseOrbit(test::kLowOrbit)), observer(observerAt(48, 15)), scan(elements, observer) {
        // A pass high enough to cut anywhere: culmination above 40 degrees.
        for (JulianDate tmin : scan.rangeMinima(kNov10, kNov10 + 2)) {
            if (scan.lookAt(tmin).elevation > 40 * kDegree) {
                culmination = tmin;
                break;
            }
        }
        rise = scan.nextChange(culmination, -kSecond, 0.1) + kSecond;
        set = scan.nextChange(culmination, kSecond, 0.1);
    }

    // The first call of a search from `from` to `to`.
    bool firstCall(PassRecord& pass, JulianDate from, JulianDate to, JulianDate* next = nullptr) {
        Propagated sat(elements);
        ObserverFrame frame = observer;
        JulianDate searchTime = from;
        const bool found = findNextPass(pass, searchTime, to, sat.propagator(), frame, settings);
        if (next) *next = searchTime;
        return found;
    }
    // The time on the way down at which the satellite stands at elevationDeg.
    JulianDate descendingThrough(double elevationDeg) {
        JulianDate t = culmination;
        while (scan.lookAt(t).elevation > elevationDeg * kDegree) t += kSecond;
        return t;
    }

    const ElementSet elements;
    const ObserverFrame observer;
    BruteForceScan scan;
    PassSearchSettings settings = searchSettings(PassMode::All);
    JulianDate culmination = 0, rise = 0, set = 0;
};

TEST_F(LowOrbitPass, UpAndApproachingAtTheStartBeginsThere) {
    ASSERT_GT(culmination, 0);
    const JulianDate from = rise + 2 * kMinute;
    PassRecord p;
    ASSERT_TRUE(firstCall(p, from, from + 1));
    EXPECT_EQ(p.samples[0].time, from);
    EXPECT_NEAR(p.samples[4].time, culmination, 2.5 * kSecond);
    EXPECT_NEAR(p.samples[8].time, set, 2 * kSecond);
}

TEST_F(LowOrbitPass, UpAndRecedingAtTheStartRunsToTheSet) {
    const JulianDate from = descendingThrough(25);
    PassRecord p;
    ASSERT_TRUE(firstCall(p, from, from + 1));
    EXPECT_EQ(p.samples[0].time, from);
    EXPECT_NEAR(p.samples[8].time, set, 2 * kSecond);
    // No culmination was searched: the samples only go down.
    for (int i = 1; i < kPassSamples; ++i) EXPECT_LE(p.samples[i].elevation, p.samples[i - 1].elevation) << i;
}

TEST_F(LowOrbitPass, UpAndRecedingBelowTheLeastElevationIsRejected) {
    const JulianDate from = descendingThrough(5);
    PassRecord p;
    JulianDate next = 0;
    EXPECT_FALSE(firstCall(p, from, from + 1, &next));
    EXPECT_GT(next, from);
    // The search goes on after this pass without reporting it.
    for (const PassRecord& q : findPassesInWindow(elements, observer, from, from + 0.5, settings))
        EXPECT_GT(q.samples[0].time, set);
}

TEST_F(LowOrbitPass, WindowEndingWhileRisingEndsThePassThere) {
    const JulianDate to = culmination - kMinute;  // well above 10 degrees
    PassRecord p;
    ASSERT_TRUE(firstCall(p, rise - 10 * kMinute, to));
    EXPECT_EQ(p.samples[8].time, to);
    EXPECT_NEAR(p.samples[0].time, rise, kSecond);
    for (int i = 1; i < kPassSamples; ++i) EXPECT_GE(p.samples[i].elevation, p.samples[i - 1].elevation) << i;
}

TEST_F(LowOrbitPass, WindowEndingLowOnTheRiseGivesNoPass) {
    JulianDate to = rise;
    while (scan.lookAt(to).elevation < 5 * kDegree) to += kSecond;
    const std::vector<PassRecord> passes = findPassesInWindow(elements, observer, rise - 10 * kMinute, to, settings);
    EXPECT_TRUE(passes.empty());
}

// A window that ends while the satellite is up: the last sample is the
// window end with the look angles of that time, whether the window ends
// before the culmination, at it, or after it with no room for the set
// search or with some.
TEST_F(LowOrbitPass, WindowEndingWhileUpEndsThePassWithTheStateThere) {
    ASSERT_GT(culmination, 0);
    for (const double afterCulmination : {-1.0, 0.0, 0.5, 2.0}) {
        SCOPED_TRACE(testing::Message() << afterCulmination << " min after the culmination");
        const JulianDate to = culmination + afterCulmination * kMinute;
        PassRecord p;
        ASSERT_TRUE(firstCall(p, rise - 10 * kMinute, to));
        const PassSample& last = p.samples[8];
        const LookAngles there = scan.lookAt(to);
        EXPECT_EQ(last.time, to);
        EXPECT_NEAR(last.elevation, there.elevation, 1e-9);
        EXPECT_NEAR(last.azimuth, there.azimuth, 1e-9);
    }
}

// The set is the last second up: its sample lies on the horizon, never below.
TEST_F(LowOrbitPass, SetSamplesLieOnTheHorizon) {
    for (const PassRecord& p : findPassesInWindow(elements, observer, kNov10, kNov10 + 3, settings)) {
        for (const PassSample& s : p.samples) EXPECT_GE(s.elevation, 0);
        EXPECT_LT(p.samples[8].elevation, 0.1 * kDegree);
    }
}

TEST(PassSearch, AllPassesModeStillFillsTheLighting) {
    // A sun-synchronous orbit passes both by day and by night.
    const ElementSet elements = parseOrbit(test::kPolarOrbit);
    const ObserverFrame observer = observerAt(48, 15);
    const PassSearchSettings settings = searchSettings(PassMode::All);
    const std::vector<PassRecord> passes = findPassesInWindow(elements, observer, kNov10, kNov10 + 3, settings);
    ASSERT_FALSE(passes.empty());
    Propagated sat(elements);
    int counts[2][2] = {};  // [daylight or sunlit][value]
    for (const PassRecord& p : passes) {
        // The intermediate samples are evaluated at their own times.
        for (int i : {1, 2, 3, 5, 6, 7}) {
            const PassSample& s = p.samples[i];
            ObserverFrame o = observer;
            observerEci(o, s.time);
            const Vec3 sun = sunPosition(s.time);
            EXPECT_EQ(s.daylight, observerInDaylight(o.position, sun, settings.twilight) ? 1 : 0);
            EXPECT_EQ(s.sunlit, isSunlit(sat.at(s.time), sun));
        }
        for (const PassSample& s : p.samples) {
            ++counts[0][s.daylight];
            ++counts[1][s.sunlit];
        }
    }
    // Passes by day and by night, lit and in shadow, are all reported.
    EXPECT_GT(counts[0][0], 0);
    EXPECT_GT(counts[0][1], 0);
    EXPECT_GT(counts[1][0], 0);
    EXPECT_GT(counts[1][1], 0);
}

// The space station from 40 N 75 W on 2026 November 9: rising at 23:41 UTC,
// sunlit under a dark sky from 10 degrees up to about 19 degrees for some 75
// seconds before it enters the shadow. Of samples 0, 2, 4, 6 and 8 none is
// visible; the visible stretch between them still makes it a visible pass.
TEST(PassSearch, VisiblePassThatEntersTheShadowSoonAfterRisingIsFound) {
    const ElementSet elements = parseOrbit(test::kLowOrbit);
    const ObserverFrame observer = observerAt(40, -75);
    const JulianDate rising = kNov10 - 1 + (23 + 41.0 / 60) / 24;
    const PassSearchSettings visible = searchSettings(PassMode::VisibleOnly);
    const std::vector<PassRecord> passes =
        findPassesInWindow(elements, observer, rising - 1.0 / 24, rising + 1.0 / 24, visible);
    ASSERT_EQ(passes.size(), 1u);
    const PassSample* s = passes[0].samples;
    EXPECT_NEAR(s[0].time, rising, 1.5 * kMinute);
    EXPECT_TRUE(isVisibleSample(s[1], visible.minCulmination));
    for (int i : {0, 2, 4, 6, 8}) EXPECT_FALSE(isVisibleSample(s[i], visible.minCulmination)) << i;
}

// The space station from Paris, its pass of 2026 November 10 near midnight
// cut by windows ending at 00:01 and 00:02 UTC, after its culmination at
// 81 degrees: the last sample has the look angles of the window end.
TEST(PassSearch, WindowEndAfterTheCulminationHasTheLookAnglesOfItsTime) {
    const ElementSet elements = parseOrbit(test::kLowOrbit);
    const ObserverFrame paris = observerAt(48.8566, 2.3522);
    const struct {
        double minutes, elevationDeg, azimuthDeg;
    } cases[] = {{1, 58.45, 94.03}, {2, 29.39, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        const JulianDate to = kNov10 + c.minutes * kMinute;
        const std::vector<PassRecord> passes =
            findPassesInWindow(elements, paris, kNov10, to, searchSettings(PassMode::All));
        ASSERT_EQ(passes.size(), 1u);
        const PassSample& last = passes[0].samples[8];
        EXPECT_EQ(last.time, to);
        EXPECT_NEAR(last.elevation * kRadian, c.elevationDeg, 0.05);
        if (c.azimuthDeg >= 0) {
            EXPECT_NEAR(last.azimuth * kRadian, c.azimuthDeg, 0.05);
        }
    }
}

TEST(PassSearch, UnreachableLatitudeEndsTheSearchAtOnce) {
    // 51.6 degrees and about 420 km: never 10 degrees high from 70 degrees north.
    const ElementSet elements = parseOrbit(test::kLowOrbit);
    Propagated sat(elements);
    ObserverFrame observer = observerAt(70, 15);
    PassRecord p;
    JulianDate searchTime = kNov10;
    EXPECT_FALSE(findNextPass(p, searchTime, kNov10 + 2, sat.propagator(), observer, searchSettings(PassMode::All)));
    EXPECT_EQ(searchTime, kNov10 + 2);
}

// Elements the model cannot follow for long still give a search that ends,
// moving forward on every call.
TEST(PassSearch, EndsForOrbitsThePropagationCannotFollow) {
    ElementSet base = parseOrbit(test::kLowOrbit);
    struct Case {
        const char* name;
        ElementSet elements;
    };
    std::vector<Case> cases;
    ElementSet decaying = base;
    decaying.bstar = 0.5;  // comes down within days
    cases.push_back({"decaying", decaying});
    ElementSet inside = base;
    inside.meanMotion = 20 * kTwoPi / 1440;  // an orbit inside the Earth
    cases.push_back({"inside the Earth", inside});
    ElementSet nearlyParabolic = base;
    nearlyParabolic.eccentricity = 0.9999;
    cases.push_back({"nearly parabolic", nearlyParabolic});
    ElementSet notANumber = base;
    notANumber.meanMotion = std::numeric_limits<double>::quiet_NaN();
    cases.push_back({"no mean motion", notANumber});
    ElementSet farFromEpoch = base;
    farFromEpoch.epochJd = kNov10 - 200 * 365.25;
    cases.push_back({"epoch two centuries back", farFromEpoch});
    ElementSet deepFarFromEpoch = parseOrbit(test::kEllipticalOrbit);
    deepFarFromEpoch.epochJd = kNov10 - 200 * 365.25;
    cases.push_back({"deep space, epoch two centuries back", deepFarFromEpoch});

    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (PassMode mode : {PassMode::All, PassMode::VisibleOnly}) {
            Propagated sat(c.elements);
            ObserverFrame observer = observerAt(48, 15);
            const JulianDate windowEnd = kNov10 + 10;
            JulianDate searchTime = kNov10;
            PassRecord p;
            int calls = 0;
            while (searchTime < windowEnd && calls < 100000) {
                const JulianDate before = searchTime;
                findNextPass(p, searchTime, windowEnd, sat.propagator(), observer, searchSettings(mode));
                ASSERT_GT(searchTime, before);
                ++calls;
            }
            EXPECT_GE(searchTime, windowEnd);
        }
    }
}

// A low object coming down (perigee near 190 km): passes up to its decay,
// none after it, and a search that starts after it ends at once.
TEST(PassSearch, NoPassesOnceTheSatelliteHasDecayed) {
    ElementSet elements = parseOrbit(test::kLowOrbit);
    elements.meanMotion = 16.25 * kTwoPi / 1440;
    elements.eccentricity = 0.002;
    elements.bstar = 2e-4;
    SatPropagator probe(elements);
    SatState out;
    JulianDate decayed = elements.epochJd;
    while (probe.propagate(decayed, out) == kPropagateOk && decayed < elements.epochJd + 100) decayed += kMinute;
    ASSERT_LT(decayed, elements.epochJd + 100);

    const ObserverFrame observer = observerAt(40, -75);
    const PassSearchSettings settings = searchSettings(PassMode::All);
    const std::vector<PassRecord> passes = findPassesInWindow(elements, observer, decayed - 2, decayed + 2, settings);
    ASSERT_FALSE(passes.empty());
    for (const PassRecord& p : passes) EXPECT_LE(p.samples[8].time, decayed);

    SatPropagator satellite(elements);
    ObserverFrame frame = observer;
    PassRecord p;
    JulianDate searchTime = decayed + 0.1;
    EXPECT_FALSE(findNextPass(p, searchTime, decayed + 2, satellite, frame, settings));
    EXPECT_EQ(searchTime, decayed + 2);
}

TEST(SampleTimeBetween, PlacesTheSampleHalfwayInElevation) {
    const double aodp = 1.066;
    auto sample = [](JulianDate t, double elevationDeg) {
        PassSample s;
        s.time = t;
        s.elevation = elevationDeg * kDegree;
        return s;
    };
    const JulianDate tH = 2461000.5, tL = tH - 0.004;
    const struct {
        double higherDeg, lowerDeg, fraction;  // of the way from the lower to the higher sample
    } cases[] = {
        {5, 5, 0.5},      // equal elevations: halfway in time
        {5, 0, 0.5},      // the lower one counts as 5 degrees
        {3, -1, 0.4863},  // the higher one is not raised
        {90, 5, 0.7999},  // halfway in elevation lies near the zenith in ground distance
        {90, 0, 0.7999},
        {30, 10, 0.6335},
    };
    for (const auto& c : cases) {
        const JulianDate t = sampleTimeBetween(sample(tH, c.higherDeg), sample(tL, c.lowerDeg), aodp);
        EXPECT_NEAR((t - tL) / (tH - tL), c.fraction, 1e-4) << c.higherDeg << " " << c.lowerDeg;
    }
}

}  // namespace
}  // namespace orbilo
