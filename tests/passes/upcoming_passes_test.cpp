// The background search of the upcoming passes: what it shows once done,
// passes under way at program time, and the rows kept while a new search runs.
#include "passes/upcoming_passes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <tuple>
#include <thread>

#include "engine/constants.h"
#include "passes/window_passes.h"
#include "pass_test_orbits.h"

namespace orbilo {
namespace {

using test::kMinute;
using test::kNov10;

UpcomingSatellite satelliteOf(const test::TestOrbit& orbit) {
    UpcomingSatellite s;
    s.elements = test::parseOrbit(orbit);
    s.noradId = s.elements.noradId;
    s.name = orbit.name;
    return s;
}

UpcomingRequest requestAt(JulianDate now) {
    UpcomingRequest r;
    r.satellites = {satelliteOf(test::kLowOrbit), satelliteOf(test::kPolarOrbit), satelliteOf(test::kMediumOrbit)};
    r.observer = test::observerAt(51.48, 0.0).place;
    r.now = now;
    r.settings.mode = PassMode::All;
    r.threads = 2;
    return r;
}

void finish(UpcomingPasses& passes) {
    while (passes.searching()) {
        passes.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    passes.poll();
}

// Start time, catalogue number and end of each pass, for comparing lists.
std::vector<std::tuple<double, int32_t, double>> keys(const std::vector<UpcomingPass>& passes) {
    std::vector<std::tuple<double, int32_t, double>> out;
    for (const UpcomingPass& p : passes) out.emplace_back(p.pass.samples[0].time, p.pass.noradId, p.pass.samples[8].time);
    return out;
}

TEST(UpcomingPasses, TheBackgroundSearchEndsWithEachSatellitesPassesInStartOrder) {
    const UpcomingRequest request = requestAt(kNov10 + 0.3);
    UpcomingPasses upcoming;
    upcoming.start(request);
    finish(upcoming);
    const auto& shown = upcoming.passes();
    ASSERT_GT(shown.size(), 5u);
    EXPECT_EQ(keys(shown), keys(findUpcomingPasses(request)));
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i - 1].pass.samples[0].time, shown[i].pass.samples[0].time);
    // Every satellite's own passes are those of its plain search, less those over before now.
    ObserverFrame observer;
    observer.place = request.observer;
    for (uint32_t s = 0; s < request.satellites.size(); ++s) {
        std::vector<double> expected, got;
        for (const PassRecord& p : findPassesInWindow(request.satellites[s].elements, observer,
                                                      request.from(), request.to(), request.settings))
            if (p.samples[8].time >= request.now) expected.push_back(p.samples[0].time);
        for (const UpcomingPass& p : shown)
            if (p.satellite == s) {
                got.push_back(p.pass.samples[0].time);
                EXPECT_EQ(p.name, request.satellites[s].name);
            }
        EXPECT_EQ(got, expected) << request.satellites[s].name;
    }
}

TEST(UpcomingPasses, APassUnderWayShowsItsRealRise) {
    // Find a pass of the low orbit, then search from halfway through it.
    UpcomingRequest request = requestAt(kNov10);
    request.satellites.resize(1);
    const auto first = findUpcomingPasses(request);
    ASSERT_FALSE(first.empty());
    const PassRecord& pass = first.front().pass;
    request.now = (pass.samples[0].time + pass.samples[8].time) / 2;
    const auto later = findUpcomingPasses(request);
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.front().pass.samples[0].time, pass.samples[0].time);
    EXPECT_EQ(later.front().pass.samples[0].azimuth, pass.samples[0].azimuth);
    // A minute after it set, it is gone.
    request.now = pass.samples[8].time + kMinute;
    const auto after = findUpcomingPasses(request);
    ASSERT_FALSE(after.empty());
    EXPECT_GT(after.front().pass.samples[0].time, pass.samples[8].time);
}

TEST(UpcomingPasses, OldRowsStayUntilTheNewSearchReplacesThem) {
    UpcomingPasses upcoming;
    upcoming.start(requestAt(kNov10 + 0.3));
    finish(upcoming);
    const auto before = keys(upcoming.passes());
    ASSERT_FALSE(before.empty());

    UpcomingRequest other = requestAt(kNov10 + 0.3);
    other.satellites.erase(other.satellites.begin());
    upcoming.start(other);
    EXPECT_EQ(keys(upcoming.passes()), before);  // nothing taken in yet
    finish(upcoming);
    EXPECT_EQ(keys(upcoming.passes()), keys(findUpcomingPasses(other)));

    // A search stopped early leaves what was shown.
    const auto shown = keys(upcoming.passes());
    UpcomingRequest longer = requestAt(kNov10 + 0.3);
    longer.spanDays = 30;
    upcoming.start(longer);
    upcoming.cancel();
    EXPECT_FALSE(upcoming.searching());
    EXPECT_FALSE(upcoming.poll());
    EXPECT_EQ(keys(upcoming.passes()), shown);
}

TEST(UpcomingPasses, AMaskCutsThePassesItHides) {
    UpcomingRequest request = requestAt(kNov10 + 0.3);
    const auto plain = findUpcomingPasses(request);
    request.mask = HorizonMask({{0, 30}});
    const auto masked = findUpcomingPasses(request);
    ASSERT_LT(masked.size(), plain.size());
    for (const UpcomingPass& p : masked) EXPECT_GE(p.pass.samples[0].elevation, 30 * kDegree - 1e-3);
}

}  // namespace
}  // namespace orbilo
