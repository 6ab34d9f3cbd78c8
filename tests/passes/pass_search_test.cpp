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

bool hasTimes(const PassRecord& p) {
    for (int i = 1; i < kPassSamples; ++i)
        if (!(p.samples[i].time >= p.samples[i - 1].time)) return false;
    return true;
}

struct ScanCase {
    const TestOrbit* orbit;
    double latitudeDeg;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.orbit->name << " from " << c.latitudeDeg; }

// Every pass over three days compared with a second-by-second scan of the
// same propagation, for each orbit kind from several latitudes.
class PassSearchAgainstScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(PassSearchAgainstScan, FindsEveryPassAndPlacesItsSamples) {
    const ElementSet elements = parseOrbit(*GetParam().orbit);
    const ObserverFrame observer = observerAt(GetParam().latitudeDeg, 15);
    const JulianDate from = kNov10, to = kNov10 + 3;
    const PassSearchSettings settings = searchSettings(PassMode::All);

    // The search call by call, with the time each pass's call started from.
    struct Found {
        PassRecord pass;
        JulianDate callStart;
    };
    std::vector<Found> passes;
    Propagated sat(elements);
    ObserverFrame frame = observer;
    for (JulianDate searchTime = from; searchTime < to;) {
        Found f{{}, searchTime};
        if (findNextPass(f.pass, searchTime, to, sat.propagator(), frame, settings)) passes.push_back(f);
    }
    BruteForceScan scan(elements, observer);

    // Every approach that culminates above the least elevation is reported.
    int approaches = 0;
    for (JulianDate tmin : scan.rangeMinima(from, to)) {
        const double elevation = scan.lookAt(tmin).elevation;
        if (elevation < settings.minCulmination + 0.2 * kDegree) continue;
        ++approaches;
        const bool found = std::any_of(passes.begin(), passes.end(), [&](const Found& f) {
            return f.pass.samples[0].time <= tmin && tmin <= f.pass.samples[8].time;
        });
        EXPECT_TRUE(found) << "approach at " << (tmin - from) << " d, elevation " << elevation * kRadian;
    }
    EXPECT_GT(approaches, 0);

    for (const Found& f : passes) {
        const PassSample* s = f.pass.samples;
        SCOPED_TRACE(testing::Message() << "pass from " << (s[0].time - from) << " d");
        EXPECT_EQ(f.pass.noradId, elements.noradId);
        EXPECT_TRUE(hasTimes(f.pass));
        for (const PassSample& x : f.pass.samples) EXPECT_GE(x.elevation, 0);
        if (s[8].time >= to) continue;  // cut by the window end

        // The end is the set, within a minute after the true one.
        const JulianDate set = scan.nextChange(s[4].time, kSecond, 1);
        EXPECT_GE(s[8].time, set - kSecond);
        EXPECT_LE(s[8].time, set + 61 * kSecond);

        // A pass that began with the satellite up and receding has no culmination.
        const bool beganUp = s[0].time == f.callStart;
        if (beganUp && scan.lookAt(s[0].time).rangeRate > 0) continue;
        // The culmination at the least range, to two seconds.
        EXPECT_LE(std::fabs(s[4].time - scan.rangeMinimumNear(s[4].time, 10 * kMinute)), 2.5 * kSecond);
        EXPECT_GE(s[4].elevation, settings.minCulmination);
        if (beganUp) continue;
        // The start is the rise, within a minute after the true one.
        const JulianDate rise = scan.nextChange(s[4].time, -kSecond, 1) + kSecond;
        EXPECT_GE(s[0].time, rise - kSecond);
        EXPECT_LE(s[0].time, rise + 61 * kSecond);
    }
}

INSTANTIATE_TEST_SUITE_P(Orbits, PassSearchAgainstScan,
                         ::testing::Values(ScanCase{&test::kLowOrbit, -60}, ScanCase{&test::kLowOrbit, -35},
                                           ScanCase{&test::kLowOrbit, 0}, ScanCase{&test::kLowOrbit, 48},
                                           ScanCase{&test::kMediumOrbit, -35}, ScanCase{&test::kMediumOrbit, 0},
                                           ScanCase{&test::kMediumOrbit, 48}, ScanCase{&test::kMediumOrbit, 65},
                                           ScanCase{&test::kEllipticalOrbit, -60},
                                           ScanCase{&test::kEllipticalOrbit, -35}));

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
    EXPECT_NEAR(p.samples[8].time, set + 30 * kSecond, 31 * kSecond);
}

TEST_F(LowOrbitPass, UpAndRecedingAtTheStartRunsToTheSet) {
    const JulianDate from = descendingThrough(25);
    PassRecord p;
    ASSERT_TRUE(firstCall(p, from, from + 1));
    EXPECT_EQ(p.samples[0].time, from);
    EXPECT_NEAR(p.samples[8].time, set + 30 * kSecond, 31 * kSecond);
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
    EXPECT_GE(p.samples[0].time, rise - kSecond);
    EXPECT_LE(p.samples[0].time, rise + 61 * kSecond);
    for (int i = 1; i < kPassSamples; ++i) EXPECT_GE(p.samples[i].elevation, p.samples[i - 1].elevation) << i;
}

TEST_F(LowOrbitPass, WindowEndingLowOnTheRiseGivesNoPass) {
    JulianDate to = rise;
    while (scan.lookAt(to).elevation < 5 * kDegree) to += kSecond;
    const std::vector<PassRecord> passes = findPassesInWindow(elements, observer, rise - 10 * kMinute, to, settings);
    EXPECT_TRUE(passes.empty());
}

// A window that ends within a minute after the culmination leaves the set
// search no room to evaluate; the last sample must still describe the
// satellite near its own time (near the culmination), not the state the rise
// search ended on.
TEST_F(LowOrbitPass, WindowEndingJustAfterTheCulminationEndsThePassHigh) {
    ASSERT_GT(culmination, 0);
    const JulianDate to = culmination + 30 * kSecond;
    PassRecord p;
    ASSERT_TRUE(firstCall(p, rise - 10 * kMinute, to));
    const PassSample& last = p.samples[8];
    const LookAngles there = scan.lookAt(last.time);
    EXPECT_EQ(last.time, to);
    // Within a minute of the culmination the satellite moves far across the
    // sky, so the margins are wide; the state the rise search ended on lies
    // at the horizon, more than 100 degrees of azimuth away.
    EXPECT_NEAR(last.elevation, there.elevation, 10 * kDegree);
    EXPECT_NEAR(last.azimuth, there.azimuth, 60 * kDegree);
}

TEST_F(LowOrbitPass, SetSamplesBelowTheHorizonAreStoredAsZero) {
    int atZero = 0;
    for (const PassRecord& p : findPassesInWindow(elements, observer, kNov10, kNov10 + 3, settings)) {
        for (const PassSample& s : p.samples) EXPECT_GE(s.elevation, 0);
        atZero += p.samples[8].elevation == 0;
    }
    EXPECT_GT(atZero, 0);  // the set search often ends just below the horizon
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

TEST(PassSearch, VisiblePassesHaveAVisibleSample) {
    const ElementSet elements = parseOrbit(test::kLowOrbit);
    const PassSearchSettings settings = searchSettings(PassMode::VisibleOnly);
    const std::vector<PassRecord> passes =
        findPassesInWindow(elements, observerAt(48, 15), kNov10, kNov10 + 5, settings);
    ASSERT_FALSE(passes.empty());
    for (const PassRecord& p : passes) {
        const bool visible = std::any_of(std::begin(p.samples), std::end(p.samples), [&](const PassSample& s) {
            return s.elevation >= settings.minCulmination && s.sunlit == 1 && s.daylight == 0;
        });
        EXPECT_TRUE(visible) << p.samples[0].time;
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
