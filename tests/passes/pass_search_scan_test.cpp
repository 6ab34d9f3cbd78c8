// The pass search against a brute-force scan of the same propagation, for
// every kind of orbit from several places over several days: no pass above
// the least culmination missed, none with the satellite below the horizon
// inside it, the highest elevation at sample 4, rise and set to the second,
// every sample the state of its own time, and in visible mode every visible
// stretch found and no pass without one.
//
// ORBILO_PASS_SCAN_DAYS (default 2) sets the days scanned from each place;
// with 5 or more the scan also takes more places and finer steps, a longer
// run for checking the search after changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/constants.h"
#include "engine/sun.h"
#include "pass_test_orbits.h"
#include "passes/horizon_crossing.h"
#include "passes/pass_estimates.h"
#include "passes/pass_search.h"
#include "passes/pass_visibility.h"

namespace orbilo {
namespace {

using test::kNov10;
using test::kSecond;
using test::observerAt;
using test::parseOrbit;
using test::Propagated;
using test::TestOrbit;

int scanDays() {
    const char* text = std::getenv("ORBILO_PASS_SCAN_DAYS");
    const int days = text ? std::atoi(text) : 0;
    return days > 0 ? days : 2;
}
bool longScan() { return scanDays() >= 5; }

struct Place {
    const char* name;
    double latitudeDeg, longitudeDeg;
};
const Place kPlaces[] = {{"40 N 75 W", 40, -75},      {"Paris", 48.85, 2.35}, {"Sydney", -33.87, 151.21},
                         {"Quito", -0.18, -78.47},     {"Tromso", 69.65, 18.96}, {"60 S 15 E", -60, 15}};

PassSearchSettings settingsFor(PassMode mode) { return {10 * kDegree, mode, Twilight::Nautical}; }

// The satellite and the sky at one time, evaluated independently of the search.
struct Seen {
    LookAngles look;
    bool visible = false;
    int sunlit = 0, daylight = 0;  // filled when at or above the elevation asked for
};

class Sky {
public:
    Sky(const ElementSet& elements, const ObserverFrame& observer) : sat_(elements), observer_(observer) {}

    Seen at(JulianDate t, double leastElevation) {
        observerEci(observer_, t);
        const SatState s = sat_.at(t);
        Seen seen;
        lookAngles(seen.look, observer_, s);
        if (seen.look.elevation >= leastElevation) {
            const Vec3 sun = sunPosition(t);
            seen.sunlit = isSunlit(s, sun);
            seen.daylight = observerInDaylight(observer_.position, sun, Twilight::Nautical) ? 1 : 0;
            seen.visible = seen.sunlit == 1 && seen.daylight == 0;
        }
        return seen;
    }
    double elevation(JulianDate t) { return at(t, 10).look.elevation; }

private:
    Propagated sat_;
    ObserverFrame observer_;
};

struct Found {
    PassRecord pass;
    JulianDate callStart;
};

std::vector<Found> searchWindow(const ElementSet& elements, const ObserverFrame& observer, JulianDate from,
                                JulianDate to, const PassSearchSettings& settings) {
    std::vector<Found> passes;
    Propagated sat(elements);
    ObserverFrame frame = observer;
    for (JulianDate searchTime = from; searchTime < to;) {
        Found f{{}, searchTime};
        if (findNextPass(f.pass, searchTime, to, sat.propagator(), frame, settings)) passes.push_back(f);
    }
    return passes;
}

struct OrbitCase {
    const TestOrbit* orbit;
    bool high;  // seconds-apart steps do not matter: a minute is close enough
};

void PrintTo(const OrbitCase& c, std::ostream* os) { *os << c.orbit->name; }

class PassSearchScan : public ::testing::TestWithParam<OrbitCase> {
protected:
    void SetUp() override {
        elements = parseOrbit(*GetParam().orbit);
        high = GetParam().high;
        step = (high ? 30 : 5) * kSecond;
        visibleStep = (high ? 10 : 2) * kSecond;
        peakTime = (high ? 60 : 5) * kSecond;
        if (longScan()) {
            step /= 2;
            visibleStep /= 2;
        }
    }

    // The checks every pass of either mode must pass.
    void checkPass(Sky& sky, const Found& f, JulianDate from, JulianDate to, bool startsAtRise) {
        // A deep-space propagation reuses its lunar-solar terms for half an
        // hour, so it depends a little on the times propagated before; the
        // search and this scan may differ by this much.
        const double same = high ? 0.01 * kDegree : 1e-9;
        const PassSample* s = f.pass.samples;
        // Elevations above (positive) or below the horizon, continuous across
        // it, to tell a crossing within the propagation's own spread.
        auto aboveHorizon = [&](JulianDate t) { return elevationAcrossHorizon(sky.elevation(t)); };
        SCOPED_TRACE(testing::Message() << "pass from " << (s[0].time - from) * 24 << " h to "
                                        << (s[8].time - from) * 24 << " h");
        EXPECT_EQ(f.pass.noradId, elements.noradId);
        for (int i = 0; i < kPassSamples; ++i) {
            if (i > 0) {
                EXPECT_GE(s[i].time, s[i - 1].time) << i;
            }
            // Each sample carries the state at its own time.
            const Seen seen = sky.at(s[i].time, -kHalfPi);
            const LookAngles& look = seen.look;
            EXPECT_EQ(s[i].sunlit, seen.sunlit) << i;
            EXPECT_EQ(s[i].daylight, seen.daylight) << i;
            EXPECT_NEAR(s[i].elevation, std::max(look.elevation, 0.0), same) << i;
            if (look.elevation < 85 * kDegree) {
                EXPECT_NEAR(s[i].azimuth, look.azimuth, same) << i;
            }
        }

        // The satellite stays up from start to end.
        double highest = -1;
        JulianDate highestAt = s[0].time;
        for (JulianDate t = s[0].time;; t = std::min(t + step, s[8].time)) {
            const double e = sky.elevation(t);
            EXPECT_GE(aboveHorizon(t), -same) << "down inside the pass at " << (t - from) * 24 << " h";
            if (e > highest) {
                highest = e;
                highestAt = t;
            }
            if (t >= s[8].time) break;
        }
        // Rise and set within a second of the horizon crossings. (In visible
        // mode a pass can also begin where the search skipped daylight to.)
        if (startsAtRise && s[0].time != f.callStart) {
            EXPECT_LT(aboveHorizon(s[0].time - kSecond), same) << "rise";
        }
        if (s[8].time < to) {
            EXPECT_LT(aboveHorizon(s[8].time + kSecond), same) << "set";
        }

        // The highest elevation, to the second, and where it lies.
        for (JulianDate t = std::max(s[0].time, highestAt - step); t <= std::min(s[8].time, highestAt + step);
             t += kSecond) {
            const double e = sky.elevation(t);
            if (e > highest) {
                highest = e;
                highestAt = t;
            }
        }
        const bool culminatesInside = highestAt - s[0].time > step && s[8].time - highestAt > step;
        if (culminatesInside) {
            EXPECT_NEAR(s[4].time, highestAt, peakTime) << "culmination";
            EXPECT_GE(s[4].elevation, highest - 0.05 * kDegree) << "culmination";
        }
        EXPECT_GE(std::max({s[0].elevation, s[4].elevation, s[8].elevation}), settingsFor(PassMode::All).minCulmination);
    }

    ElementSet elements;
    bool high = false;
    double step = 0, visibleStep = 0, peakTime = 0;
};

TEST_P(PassSearchScan, FindsEveryPassAndEveryVisibleStretch) {
    const int days = scanDays();
    const int places = longScan() ? 6 : 4;
    const double least = settingsFor(PassMode::All).minCulmination;
    int passesSeen = 0;
    for (int k = 0; k < places; ++k) {
        const Place& place = kPlaces[k];
        SCOPED_TRACE(place.name);
        const ObserverFrame observer = observerAt(place.latitudeDeg, place.longitudeDeg);
        const JulianDate from = kNov10 - 1, to = from + days;
        Sky sky(elements, observer);

        const std::vector<Found> all = searchWindow(elements, observer, from, to, settingsFor(PassMode::All));
        passesSeen += static_cast<int>(all.size());
        for (const Found& f : all) checkPass(sky, f, from, to, true);

        // Every time up with a culmination above the least elevation lies in a pass.
        bool wasUp = false;
        double best = -1;
        JulianDate bestAt = from;
        for (JulianDate t = from; t <= to; t += step) {
            const double e = sky.elevation(t);
            const bool up = e >= 0;
            if (up && e > best) {
                best = e;
                bestAt = t;
            }
            if (wasUp && (!up || t + step > to) && best >= least + 0.1 * kDegree) {
                const bool covered = std::any_of(all.begin(), all.end(), [&](const Found& f) {
                    return f.pass.samples[0].time <= bestAt + kSecond && bestAt <= f.pass.samples[8].time + kSecond;
                });
                EXPECT_TRUE(covered) << "missed pass culminating " << best * kRadian << " deg at "
                                     << (bestAt - from) * 24 << " h";
            }
            if (!up) best = -1;
            wasUp = up;
        }

        // Visible mode: every visible stretch of at least 10 s lies in a pass,
        // and every pass holds one.
        const std::vector<Found> visible = searchWindow(elements, observer, from, to, settingsFor(PassMode::VisibleOnly));
        for (const Found& f : visible) checkPass(sky, f, from, to, false);
        std::vector<bool> used(visible.size(), false);
        JulianDate stretchStart = 0;
        bool inStretch = false;
        for (JulianDate t = from; t <= to + visibleStep; t += visibleStep) {
            const bool v = t <= to && sky.at(t, least).visible;
            if (v && !inStretch) stretchStart = t;
            if (!v && inStretch) {
                const JulianDate stretchEnd = t - visibleStep;
                bool covered = false;
                for (size_t i = 0; i < visible.size(); ++i) {
                    const PassSample* s = visible[i].pass.samples;
                    if (s[0].time <= stretchEnd + kSecond && stretchStart <= s[8].time + kSecond) {
                        covered = true;
                        used[i] = true;
                    }
                }
                if (stretchEnd - stretchStart >= kLeastVisibleStretch + 2 * visibleStep) {
                    EXPECT_TRUE(covered) << "missed visible stretch of " << (stretchEnd - stretchStart) / kSecond
                        << " s at " << (stretchStart - from) * 24 << " h";
                }
            }
            inStretch = v;
        }
        for (size_t i = 0; i < visible.size(); ++i) {
            const bool visibleSample =
                std::any_of(std::begin(visible[i].pass.samples), std::end(visible[i].pass.samples),
                            [&](const PassSample& s) { return isVisibleSample(s, least); });
            EXPECT_TRUE(used[i] || visibleSample)
                << "visible-mode pass without a visible stretch from "
                << (visible[i].pass.samples[0].time - from) * 24 << " h";
        }
    }
    EXPECT_GT(passesSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(Orbits, PassSearchScan,
                         ::testing::Values(OrbitCase{&test::kLowOrbit, false}, OrbitCase{&test::kPolarOrbit, false},
                                           OrbitCase{&test::kMediumOrbit, true},
                                           OrbitCase{&test::kEllipticalOrbit, true},
                                           OrbitCase{&test::kHighElliptical, true},
                                           OrbitCase{&test::kAmateurHighOrbit, true},
                                           OrbitCase{&test::kInclinedGeo, true},
                                           OrbitCase{&test::kInclinedGeoNav, true}),
                         [](const auto& info) {
                             std::string name = info.param.orbit->name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace orbilo
