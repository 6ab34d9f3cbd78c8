// The calculation run: the selected satellites in view order searched on
// worker threads, the passes handed to the list as if each had been inserted
// on its own, a stop that keeps what was found, the list's limit, and how
// far the run has come.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/constants.h"
#include "passes/pass_calculation.h"
#include "passes/pass_test_orbits.h"
#include "passes/window_passes.h"

namespace orbilo {
namespace {

using namespace std::chrono_literals;
using test::kNov10;

struct Satellite {
    const char* name;
    const test::TestOrbit* orbit;
    bool selected;
    int32_t catalogueOffset;  // a copy of an orbit under another number
};

// Names sort differently from catalogue numbers and file order, so that view
// order shows; "Echo" flies with "Charlie", so that their passes start
// together and the view order must decide between them.
const Satellite kSatellites[] = {
    {"Charlie", &test::kLowOrbit, true, 0},
    {"Alpha", &test::kPolarOrbit, true, 0},
    {"Delta", &test::kMediumOrbit, false, 0},
    {"Bravo", &test::kGeostationary, true, 0},
    {"Echo", &test::kLowOrbit, true, 90000},
};

ElementSet elementsOf(const Satellite& s) {
    ElementSet e = test::parseOrbit(*s.orbit);
    e.noradId += s.catalogueOffset;
    return e;
}

class CalculationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Satellite& s : kSatellites) {
            SatRecord r;
            std::strcpy(r.name, s.name);
            r.elements = elementsOf(s);
            r.selected = s.selected ? 1 : 0;
            bool isNew = false;
            ASSERT_TRUE(satellites.addOrReplace(r, isNew, false));
        }
        satellites.rebuildViews();
        settings.mode = PassMode::All;
    }

    // Collects until the run is over.
    void runToEnd(PassDBInterface& list) {
        for (int guard = 0; guard < 10000; ++guard) {
            if (calc.collect(list)) return;
            calc.waitForResults(1s);
        }
        ADD_FAILURE() << "the run does not end";
    }

    // The list as inserting each pass of the plain window search on its
    // own gives it, the satellites one after the other in view order.
    std::vector<PassRecord> insertedOneByOne() {
        std::vector<PassRecord> expected;
        int16_t index = -1;
        SatRecord sat;
        for (bool found = satellites.firstSelected(index); found; found = satellites.nextSelected(index)) {
            EXPECT_TRUE(satellites.getByView(sat, index));
            for (const PassRecord& p : findPassesInWindow(sat.elements, observer, window.from, window.thru, settings)) {
                auto at = expected.begin();
                while (at != expected.end() && at->samples[0].time <= p.samples[0].time) ++at;
                expected.insert(at, p);
            }
        }
        return expected;
    }

    static std::vector<PassRecord> stored(const PassDBInterface& list) {
        std::vector<PassRecord> out(list.count());
        for (int16_t i = 0; i < list.count(); ++i) EXPECT_TRUE(list.getAt(out[i], i));
        return out;
    }
    static bool sameRecords(const std::vector<PassRecord>& a, const std::vector<PassRecord>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(PassRecord)) == 0;
    }

    SatDB satellites;
    PassDB passes;
    PassSearchSettings settings;
    PassWindow window{kNov10, kNov10 + 1.5};
    ObserverFrame observer = test::observerAt(40, -75, 0.1);
    PassCalculation calc;
};

TEST_F(CalculationTest, StoresWhatInsertingEachPassOfTheWindowSearchInViewOrderGives) {
    for (const bool byName : {true, false})
        for (const unsigned threads : {1u, 3u}) {
            SCOPED_TRACE(testing::Message() << (byName ? "by name, " : "by catalogue number, ") << threads);
            byName ? satellites.viewByName() : satellites.viewById();
            passes.clear();
            ASSERT_TRUE(calc.start(satellites, observer, window, settings, threads));
            EXPECT_TRUE(calc.running());
            EXPECT_EQ(calc.satCount(), 4);
            runToEnd(passes);
            EXPECT_FALSE(calc.running());
            EXPECT_EQ(calc.percent(), 100);
            EXPECT_EQ(calc.droppedPasses(), 0);

            const std::vector<PassRecord> expected = insertedOneByOne(), list = stored(passes);
            ASSERT_GT(list.size(), 4u);
            EXPECT_TRUE(sameRecords(list, expected));
        }
}

TEST_F(CalculationTest, NoSelectedSatelliteStartsNothing) {
    for (int16_t i = 0; i < satellites.count(); ++i) satellites.setSelected(i, SelectOp::Clear);
    EXPECT_FALSE(calc.start(satellites, observer, window, settings, 2));
    EXPECT_FALSE(calc.running());
    EXPECT_TRUE(calc.collect(passes));
    EXPECT_EQ(passes.count(), 0);
}

// A week searched a day at a time, nothing collected meanwhile: the search
// waits a few batches ahead; a stop still ends it at once and what it found
// is handed over, the first passes of the window.
TEST_F(CalculationTest, StopEndsTheSearchAndKeepsWhatWasFound) {
    window.thru = window.from + 7;
    const std::vector<PassRecord> all = insertedOneByOne();
    ASSERT_TRUE(calc.start(satellites, observer, window, settings, 2));
    calc.waitForResults(10s);
    std::this_thread::sleep_for(50ms);
    calc.stop();
    EXPECT_FALSE(calc.running());
    EXPECT_TRUE(calc.collect(passes));
    const std::vector<PassRecord> kept = stored(passes);
    ASSERT_GT(kept.size(), 0u);
    ASSERT_LT(kept.size(), all.size());
    for (const PassRecord& p : kept)
        EXPECT_NE(std::find_if(all.begin(), all.end(),
                               [&](const PassRecord& q) { return std::memcmp(&p, &q, sizeof p) == 0; }),
                  all.end());
    EXPECT_TRUE(calc.collect(passes));
    EXPECT_EQ(passes.count(), static_cast<int16_t>(kept.size()));
}

// A list with room for five more: the run's first five passes are stored
// after the old ones, the rest dropped and counted.
TEST_F(CalculationTest, PassesBeyondTheListsLimitAreDroppedAndCounted) {
    std::vector<PassRecord> old(PassDB::kMaxRecords - 5);
    for (size_t i = 0; i < old.size(); ++i) {
        old[i].noradId = 1;
        for (PassSample& s : old[i].samples) s.time = kNov10 - 1;
    }
    ASSERT_EQ(passes.insertBatch(old), static_cast<int>(old.size()));
    const std::vector<PassRecord> found = insertedOneByOne();
    ASSERT_GT(found.size(), 5u);

    ASSERT_TRUE(calc.start(satellites, observer, window, settings, 2));
    runToEnd(passes);
    EXPECT_EQ(passes.count(), PassDB::kMaxRecords);
    EXPECT_EQ(calc.droppedPasses(), static_cast<long>(found.size()) - 5);
    const std::vector<PassRecord> list = stored(passes);
    EXPECT_TRUE(sameRecords({list.end() - 5, list.end()}, {found.begin(), found.begin() + 5}));
}

TEST(RunPercent, ThePartOfTheWorkDone) {
    const struct {
        uint64_t done, total;
        int percent;
    } cases[] = {{0, 9, 0}, {3, 9, 33}, {9, 9, 100}, {10, 9, 100}, {0, 0, 0}, {1, 200, 0}, {199, 200, 99}};
    for (const auto& c : cases) EXPECT_EQ(runPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

}  // namespace
}  // namespace orbilo
