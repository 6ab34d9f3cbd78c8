// The calculation run: selected satellites in view order, one search call
// per step, passes in start-time order, and how far it has come.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/constants.h"
#include "passes/pass_calculation.h"
#include "passes/pass_test_orbits.h"
#include "passes/window_passes.h"

namespace orbilo {
namespace {

using test::kNov10;

struct Satellite {
    const char* name;
    const test::TestOrbit* orbit;
    bool selected;
};

// Names sort differently from catalog numbers and file order, so that view
// order shows.
const Satellite kSatellites[] = {
    {"Charlie", &test::kLowOrbit, true},
    {"Alpha", &test::kPolarOrbit, true},
    {"Delta", &test::kMediumOrbit, false},
    {"Bravo", &test::kGeostationary, true},
};

class CalculationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Satellite& s : kSatellites) {
            SatRecord r;
            std::strcpy(r.name, s.name);
            r.elements = test::parseOrbit(*s.orbit);
            r.selected = s.selected ? 1 : 0;
            bool isNew = false;
            ASSERT_TRUE(satellites.addOrReplace(r, isNew, false));
        }
        satellites.rebuildViews();
        settings.mode = PassMode::All;
    }

    // Steps to the end; the satellites in hand, one entry per satellite.
    std::vector<std::string> runToEnd() {
        std::vector<std::string> searched{calc.satellite().name};
        for (int guard = 0; guard < 100000; ++guard) {
            const PassCalculation::Step step = calc.step(satellites, passes, window, settings);
            if (step == PassCalculation::Step::Finished) return searched;
            if (step == PassCalculation::Step::NextSatellite) searched.push_back(calc.satellite().name);
        }
        ADD_FAILURE() << "the run does not end";
        return searched;
    }

    std::vector<PassRecord> stored() const {
        std::vector<PassRecord> list(passes.count());
        for (int16_t i = 0; i < passes.count(); ++i) EXPECT_TRUE(passes.getAt(list[i], i));
        return list;
    }

    SatDB satellites;
    PassDB passes;
    PassSearchSettings settings;
    PassWindow window{kNov10, kNov10 + 1.5};
    ObserverFrame observer = test::observerAt(40, -75, 0.1);
    PassCalculation calc;
};

TEST_F(CalculationTest, SearchesTheSelectedSatellitesInViewOrderAndStoresWhatTheWindowSearchFinds) {
    satellites.viewByName();
    ASSERT_TRUE(calc.start(satellites, observer, window));
    EXPECT_EQ(calc.satCount(), 3);
    EXPECT_EQ(calc.satOrdinal(), 1);
    EXPECT_EQ(runToEnd(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    EXPECT_FALSE(calc.running());

    // Every pass the one-call-after-another search finds, byte for byte, in
    // start-time order; a pass starting with one stored goes after it.
    std::vector<PassRecord> expected;
    for (const Satellite& s : {kSatellites[1], kSatellites[3], kSatellites[0]}) {
        for (const PassRecord& p :
             findPassesInWindow(test::parseOrbit(*s.orbit), observer, window.from, window.thru, settings)) {
            auto at = expected.begin();
            while (at != expected.end() && at->samples[0].time <= p.samples[0].time) ++at;
            expected.insert(at, p);
        }
    }
    const std::vector<PassRecord> list = stored();
    ASSERT_EQ(list.size(), expected.size());
    ASSERT_GT(list.size(), 3u);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(std::memcmp(&list[i], &expected[i], sizeof(PassRecord)), 0) << i;
}

TEST_F(CalculationTest, ViewByCatalogNumberChangesTheOrder) {
    satellites.viewById();
    ASSERT_TRUE(calc.start(satellites, observer, window));
    const std::vector<std::string> order = runToEnd();
    // The catalog numbers of the test orbits decide; only the selected ones come.
    ASSERT_EQ(order.size(), 3u);
    std::vector<int32_t> ids;
    for (const std::string& name : order)
        for (const Satellite& s : kSatellites)
            if (name == s.name) ids.push_back(test::parseOrbit(*s.orbit).noradId);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
}

TEST_F(CalculationTest, NoSelectedSatelliteStartsNothing) {
    for (int16_t i = 0; i < satellites.count(); ++i) satellites.setSelected(i, SelectOp::Clear);
    EXPECT_FALSE(calc.start(satellites, observer, window));
    EXPECT_FALSE(calc.running());
    EXPECT_EQ(calc.step(satellites, passes, window, settings), PassCalculation::Step::Finished);
    EXPECT_EQ(passes.count(), 0);
}

TEST_F(CalculationTest, StopEndsTheRunBetweenTwoCalls) {
    ASSERT_TRUE(calc.start(satellites, observer, window));
    calc.step(satellites, passes, window, settings);
    const int16_t kept = passes.count();
    calc.stop();
    EXPECT_FALSE(calc.running());
    EXPECT_EQ(calc.step(satellites, passes, window, settings), PassCalculation::Step::Finished);
    EXPECT_EQ(passes.count(), kept);
}

// A list that takes nothing: the run still goes through every satellite.
struct FullPassDB : PassDB {
    int offered = 0;
    bool insertSorted(const PassRecord&) override {
        ++offered;
        return false;
    }
};

TEST_F(CalculationTest, PassesThatCannotBeStoredAreDropped) {
    FullPassDB full;
    ASSERT_TRUE(calc.start(satellites, observer, window));
    while (calc.step(satellites, full, window, settings) != PassCalculation::Step::Finished) {
    }
    EXPECT_GT(full.offered, 3);
    EXPECT_EQ(full.count(), 0);
}

TEST(RunPercent, SatellitesDoneAndThePartOfTheWindowSearched) {
    const PassWindow w{100.0, 102.0};
    const struct {
        JulianDate searchTime;
        int ordinal, count, percent;
    } cases[] = {
        {100.0, 1, 3, 0},
        {101.0, 2, 3, 50},   // halfway through the second of three
        {102.0, 3, 3, 100},
        {101.0, 1, 1, 50},
        {101.5, 4, 4, 93},
        {103.0, 3, 3, 100},  // a search time beyond the window end
        {99.0, 1, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runPercent(c.searchTime, w, c.ordinal, c.count), c.percent)
            << c.searchTime << " " << c.ordinal << "/" << c.count;
    EXPECT_EQ(runPercent(100.0, {100.0, 100.0}, 1, 2), 50);  // an empty window counts as searched
    EXPECT_EQ(runPercent(100.0, w, 1, 0), 0);
}

}  // namespace
}  // namespace orbilo
