#include "tracking/tracking_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/constants.h"
#include "sample_satellites.h"
#include "support/fake_system_services.h"
#include "tracker_under_test.h"

namespace orbilo {
namespace {

constexpr uint32_t kTimerMs = 100;

// An engine over a database of satellites named "A", "B", ... (so view order
// is alphabetical), with the fake clock on 2026 November 10, 12:00 UTC.
class TrackingEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        system.setLocal(2026, 11, 10, 12, 0, 0);
        engine.observer.location.place.latitudeRad = 0.85;
        engine.observer.location.place.longitudeRad = 0.25;
    }

    // Adds satellites "A".. with the sample element sets in turn; those named
    // in `selected` are selected. The current satellite is `current`.
    void addSatellites(int n, const std::string& selected, char current) {
        const test::SampleTle* tles[] = {&test::kIss, &test::kCss, &test::kSsot, &test::kHst, &test::kNoaa19};
        for (int i = 0; i < n; ++i) {
            const char name = static_cast<char>('A' + i);
            SatRecord record = test::recordOf(*tles[i % 5], std::string(1, name), 1000 + i);
            record.selected = selected.find(name) != std::string::npos ? 1 : 0;
            bool isNew = false;
            ASSERT_TRUE(db.addOrReplace(record, isNew, false));
        }
        db.rebuildViews();
        db.setCurrent(static_cast<int16_t>(current - 'A'));
    }

    // Names of the tracked satellites in slot order, e.g. "DECFB".
    std::string trackedNames() const {
        std::string names;
        for (int16_t i = 0; i < engine.trackedCount(); ++i) names += engine.slotAt(i)->sat.name;
        return names;
    }
    char currentName() const { return engine.slotAt(engine.currentSlotIndex())->sat.name[0]; }

    // One timer event; returns the slot it computed, or -1.
    int tick() {
        std::vector<JulianDate> times;
        std::vector<int32_t> valid;
        for (int16_t i = 0; i < engine.trackedCount(); ++i) {
            times.push_back(engine.slotAt(i)->time);
            valid.push_back(engine.slotAt(i)->valid);
        }
        engine.tick();
        int computed = -1;
        for (int16_t i = 0; i < engine.trackedCount(); ++i) {
            if (engine.slotAt(i)->time != times[i] || engine.slotAt(i)->valid != valid[i]) {
                EXPECT_EQ(computed, -1) << "two slots in one tick";
                computed = i;
            }
        }
        return computed;
    }

    struct Computation {
        uint32_t atMs;
        int slot;
    };
    // Runs timer events for the given time and lists the computations.
    std::vector<Computation> run(uint32_t ms) {
        std::vector<Computation> done;
        for (uint32_t t = 0; t < ms; t += kTimerMs) {
            const int k = tick();
            if (k >= 0) done.push_back({system.tickCount(), k});
            system.advanceMs(kTimerMs);
        }
        return done;
    }
    static std::vector<int> slotsOf(const std::vector<Computation>& done) {
        std::vector<int> slots;
        for (const Computation& c : done) slots.push_back(c.slot);
        return slots;
    }

    test::FakeSystemServices system;
    SatDB db;
    test::TrackerUnderTest engine{&db};
    Prefs& prefs = engine.prefs;
};

TEST_F(TrackingEngineTest, RebuildTracksTheCurrentSatelliteAndItsSelectedNeighbours) {
    addSatellites(7, "ABCDEFG", 'D');
    prefs.trackedSats = 5;
    engine.rebuild();
    EXPECT_EQ(trackedNames(), "DECFB");
    EXPECT_EQ(engine.currentSlotIndex(), 0);
    EXPECT_EQ(engine.slotAt(0)->satIndex, 3);
    EXPECT_EQ(engine.slotAt(0)->valid, 0);
    EXPECT_EQ(engine.slotAt(5), nullptr);
    EXPECT_EQ(engine.slotAt(-1), nullptr);
}

TEST_F(TrackingEngineTest, RebuildMovesAnUnselectedCurrentToASelectedOne) {
    addSatellites(6, "BDF", 'C');
    prefs.trackedSats = 3;
    engine.rebuild();
    EXPECT_EQ(trackedNames(), "DFB");
    EXPECT_EQ(db.current(), 3);
}

TEST_F(TrackingEngineTest, TrackedSatsAbove20IsTreatedAs20) {
    addSatellites(25, std::string("ABCDEFGHIJKLMNOPQRSTUVWXY"), 'M');
    prefs.trackedSats = 40;
    engine.rebuild();
    EXPECT_EQ(engine.trackedCount(), 20);
}

// calcInterval 2 with three satellites: one computation a second, the
// current satellite every other time; timer events that come exactly on
// time keep exactly that pace.
TEST_F(TrackingEngineTest, ThreeSatellitesTakeTurnsWithTheCurrentOneEveryOtherTime) {
    addSatellites(3, "ABC", 'A');
    prefs.trackedSats = 3;
    prefs.calcInterval = 2;
    engine.rebuild();
    const auto done = run(10000);
    EXPECT_EQ(slotsOf(done), (std::vector<int>{0, 1, 0, 2, 0, 1, 0, 2, 0, 1}));
    for (size_t i = 1; i < done.size(); ++i) {
        EXPECT_EQ(done[i].atMs - done[i - 1].atMs, 1000u) << i;
    }
}

// With the current satellite in slot 2 the others alternate 0, 1, 0 between
// its computations: slot 1 is skipped when the turn would land on slot 2.
TEST_F(TrackingEngineTest, CurrentSatelliteInTheLastSlotAlternatesWithTheOthers) {
    addSatellites(3, "ABC", 'B');
    prefs.trackedSats = 3;
    engine.rebuild();      // B, C, A
    run(5000);             // every slot computed once; the next turn is odd
    engine.selectSlot(2);  // A: the same set, current in slot 2
    ASSERT_EQ(trackedNames(), "BCA");
    ASSERT_EQ(engine.currentSlotIndex(), 2);
    // The forced computation of the new current one takes the odd turn.
    EXPECT_EQ(slotsOf(run(14000)), (std::vector<int>{2, 2, 1, 2, 0, 2, 0, 2, 1, 2, 0, 2, 0, 2}));
}

TEST_F(TrackingEngineTest, AfterARebuildTheCurrentComesFirstAtOnce) {
    addSatellites(5, "ABCDE", 'C');
    prefs.trackedSats = 5;
    engine.rebuild();  // C, D, B, E, A
    const auto done = run(10000);
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done[0].atMs, 1000u) << "the first tick after a rebuild is due at once";
    EXPECT_EQ(slotsOf(done), (std::vector<int>{0, 1, 0, 2, 0, 3, 0, 4, 0, 1}));
}

// A newcomer goes before a slot whose turn it is but that has been computed.
TEST_F(TrackingEngineTest, NewcomersAfterRecentringAreComputedFirst) {
    addSatellites(7, "ABCDEFG", 'D');
    prefs.trackedSats = 5;
    engine.rebuild();  // D E C F B
    run(12000);
    engine.stepNext();  // E F D G C: the slot of B (4) now holds G
    const auto done = run(4000);
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done[0].slot, 1);
    int firstOther = -1;
    for (const Computation& c : done) {
        if (c.slot != 1) {
            firstOther = c.slot;
            break;
        }
    }
    EXPECT_EQ(firstOther, 4);
}

// Six satellites computed every half second: in 90 s each of the five others
// is computed 18 times, enough for a whole ground track (16 points on each
// side after 17 computations), whatever the tracks of the others.
TEST_F(TrackingEngineTest, OtherSatellitesGroundTracksAreCompleteAfterNinetySeconds) {
    addSatellites(6, "ABCDEF", 'A');
    prefs.trackedSats = 6;
    prefs.calcInterval = 1;
    prefs.mapOrbitCurrentOnly = 0;
    engine.rebuild();
    run(90000 + kTimerMs);
    for (int16_t k = 0; k < 6; ++k)
        EXPECT_EQ(engine.slotAt(k)->groundTrack.count, kGroundTrackPoints) << engine.slotAt(k)->sat.name;
}

TEST_F(TrackingEngineTest, OneSatelliteIsComputedEveryCalcIntervalNotHalfOfIt) {
    addSatellites(2, "A", 'A');
    prefs.trackedSats = 5;
    prefs.calcInterval = 5;
    engine.rebuild();
    const auto done = run(21000);
    ASSERT_EQ(done.size(), 5u);
    for (size_t i = 1; i < done.size(); ++i) {
        EXPECT_EQ(done[i].atMs - done[i - 1].atMs, 5000u);
    }
}

// The millisecond counter wraps after about 49.7 days; the pace must not change there.
TEST_F(TrackingEngineTest, ComputationsKeepTheirPaceAcrossTheCounterWrap) {
    addSatellites(2, "AB", 'A');
    prefs.trackedSats = 2;
    prefs.calcInterval = 2;
    system.setTicks(0xFFFFFFFFu - 3500);
    engine.rebuild();
    const auto done = run(8000);
    ASSERT_EQ(done.size(), 8u);
    for (size_t i = 1; i < done.size(); ++i)
        EXPECT_EQ(static_cast<uint32_t>(done[i].atMs - done[i - 1].atMs), 1000u) << i;
}

TEST_F(TrackingEngineTest, WithNothingSelectedDueTicksStillReportAtTheFullInterval) {
    addSatellites(3, "", 'A');
    prefs.calcInterval = 2;
    engine.setClock(0.0, test::kTestEpoch);  // frozen: the observer frame needs no refresh
    engine.rebuild();
    EXPECT_EQ(engine.trackedCount(), 0);
    EXPECT_EQ(engine.currentSlotIndex(), -1);
    std::vector<uint32_t> reported;
    for (int i = 0; i < 70; ++i) {
        engine.tick();
        if (engine.computedThisTick()) reported.push_back(system.tickCount());
        system.advanceMs(kTimerMs);
    }
    EXPECT_EQ(reported, (std::vector<uint32_t>{1000, 3000, 5000, 7000}));
}

TEST_F(TrackingEngineTest, ObserverFrameFollowsProgramTimeEvery15SecondsInBothDirections) {
    addSatellites(1, "A", 'A');
    prefs.calcInterval = 30;
    for (const double rate : {1.0, -1.0}) {
        engine.setClock(rate, test::kTestEpoch);
        engine.rebuild();
        engine.tick();  // the forced computation
        int refreshes = 0;
        for (int i = 0; i < 2990; ++i) {  // 299 s
            system.advanceMs(kTimerMs);
            const JulianDate before = engine.observerFrameTime();
            const int computed = tick();
            if (engine.observerFrameTime() != before) {
                ++refreshes;
                EXPECT_TRUE(engine.computedThisTick());
                EXPECT_NEAR(std::abs(engine.observerFrameTime() - before) * 86400.0, 15.0, 1.0);
            } else if (computed < 0) {
                EXPECT_FALSE(engine.computedThisTick()) << i;
            }
            EXPECT_LE(std::abs(engine.now() - engine.observerFrameTime()), kObserverFrameMaxAge);
        }
        EXPECT_EQ(refreshes, 19) << rate;  // at 15, 30, ... 285 s
        const ObserverFrame& f = engine.observerFrame();
        EXPECT_DOUBLE_EQ(f.place.latitudeRad, 0.85);
        ObserverFrame expected = f;
        observerEci(expected, engine.observerFrameTime());
        EXPECT_DOUBLE_EQ(f.position.x, expected.position.x);
    }
}

TEST_F(TrackingEngineTest, SteppingKeepsTheSlotsOfSatellitesThatStay) {
    addSatellites(7, "ABCDEFG", 'D');
    prefs.trackedSats = 5;
    engine.rebuild();
    ASSERT_EQ(trackedNames(), "DECFB");
    run(12000);
    for (int16_t i = 0; i < 5; ++i) ASSERT_EQ(engine.slotAt(i)->valid, 1) << i;
    std::vector<JulianDate> times;
    for (int16_t i = 0; i < 5; ++i) times.push_back(engine.slotAt(i)->time);

    engine.stepNext();
    EXPECT_EQ(trackedNames(), "DECFG");  // set E, F, D, G, C
    EXPECT_EQ(currentName(), 'E');
    EXPECT_EQ(engine.currentSlotIndex(), 1);
    for (int16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(engine.slotAt(i)->valid, 1) << i;
        EXPECT_EQ(engine.slotAt(i)->time, times[i]) << i;
    }
    EXPECT_EQ(engine.slotAt(4)->valid, 0);
    EXPECT_EQ(engine.slotAt(4)->satIndex, 6);

    // The next tick computes the new current satellite at once.
    EXPECT_EQ(tick(), 1);

    engine.stepPrevious();
    EXPECT_EQ(currentName(), 'D');
    EXPECT_EQ(trackedNames(), "DECFB");
}

TEST_F(TrackingEngineTest, SteppingPastTheEndsOfTheSelectionChangesNothing) {
    addSatellites(5, "BCD", 'B');
    prefs.trackedSats = 2;
    engine.rebuild();
    ASSERT_EQ(trackedNames(), "BC");
    engine.stepPrevious();
    EXPECT_EQ(trackedNames(), "BC");
    EXPECT_EQ(currentName(), 'B');
    engine.stepNext();
    engine.stepNext();
    EXPECT_EQ(currentName(), 'D');
    engine.stepNext();
    EXPECT_EQ(currentName(), 'D');
    EXPECT_EQ(db.current(), 3);
}

TEST_F(TrackingEngineTest, TappingASatelliteTwoPlacesAwayReplacesTwoSlots) {
    addSatellites(9, "ABCDEFGHI", 'E');
    prefs.trackedSats = 5;
    engine.rebuild();
    ASSERT_EQ(trackedNames(), "EFDGC");
    run(12000);
    engine.selectSlot(3);  // G: the set G, H, F, I, E
    EXPECT_EQ(currentName(), 'G');
    EXPECT_EQ(engine.currentSlotIndex(), 3);
    EXPECT_EQ(trackedNames(), "EFHGI");
    EXPECT_EQ(engine.slotAt(0)->valid, 1);
    EXPECT_EQ(engine.slotAt(2)->valid, 0);
    EXPECT_EQ(engine.slotAt(4)->valid, 0);

    engine.selectSlot(5);  // outside the set: nothing
    engine.selectSlot(-1);
    EXPECT_EQ(trackedNames(), "EFHGI");
    EXPECT_EQ(currentName(), 'G');
}

// The selection is normally changed only where a rebuild follows; should a
// step find a set of another size, the set is built afresh.
TEST_F(TrackingEngineTest, SteppingAfterTheSelectionChangedRebuildsTheSet) {
    addSatellites(5, "ABCDE", 'A');
    prefs.trackedSats = 5;
    engine.rebuild();
    ASSERT_EQ(trackedNames(), "ABCDE");
    ASSERT_TRUE(db.setSelected(4, SelectOp::Clear));
    engine.stepNext();
    EXPECT_EQ(trackedNames(), "BCAD");
    EXPECT_EQ(currentName(), 'B');
    EXPECT_EQ(engine.currentSlotIndex(), 0);
}

TEST_F(TrackingEngineTest, PageAndPreferencesDecideWhatIsDrawnForWhichSlot) {
    addSatellites(3, "ABC", 'A');
    prefs.trackedSats = 3;
    struct Case {
        PageId page;
        int32_t footprint, orbitCurrentOnly, skyCurrentOnly;
        bool currentFootprint, otherGround, currentSky, otherSky;
    };
    const Case cases[] = {
        {PageId::Map, 1, 1, 1, true, false, false, false},
        {PageId::Map, 0, 0, 1, false, true, false, false},
        {PageId::Sky, 1, 0, 1, false, false, true, false},
        {PageId::Sky, 1, 0, 0, false, false, true, true},
    };
    for (const Case& c : cases) {
        engine.page = c.page;
        prefs.mapFootprint = c.footprint;
        prefs.mapOrbitCurrentOnly = c.orbitCurrentOnly;
        prefs.skyTrackCurrentOnly = c.skyCurrentOnly;
        engine.rebuild();
        run(6000);
        const TrackSlot& current = *engine.slotAt(0);
        const TrackSlot& other = *engine.slotAt(1);
        ASSERT_EQ(other.valid, 1);
        EXPECT_EQ(current.footprintCount, c.currentFootprint ? 32 : 0) << pageIndex(c.page);
        EXPECT_EQ(other.footprintCount, 0);
        EXPECT_EQ(current.groundTrack.count > 0, c.page == PageId::Map) << pageIndex(c.page);
        EXPECT_EQ(other.groundTrack.count > 0, c.otherGround) << pageIndex(c.page);
        EXPECT_EQ(current.skyTrack.count > 0, c.currentSky) << pageIndex(c.page);
        EXPECT_EQ(other.skyTrack.count > 0, c.otherSky) << pageIndex(c.page);
    }
}

// Leaving the map keeps the last ground track; showing it again goes on from there.
TEST_F(TrackingEngineTest, TracksOnlyChangeWhileTheirPageIsShown) {
    addSatellites(1, "A", 'A');
    prefs.calcInterval = 1;
    engine.rebuild();
    run(5000);
    const int16_t grown = engine.slotAt(0)->groundTrack.count;
    ASSERT_GT(grown, 1);
    engine.page = PageId::Sky;
    run(5000);
    EXPECT_EQ(engine.slotAt(0)->groundTrack.count, grown);
    EXPECT_EQ(engine.slotAt(0)->footprintCount, 0);
    EXPECT_GT(engine.slotAt(0)->skyTrack.count, 1);
}

TEST_F(TrackingEngineTest, SatelliteWithoutAPositionStaysInvalidWithoutHoldingUpTheOthers) {
    struct Case {
        const char* what;
        double eccentricity;
        double bstar;
        double daysAfter;
    };
    const Case cases[] = {
        {"eccentricity beyond 1", 1.5, 1e-4, 0.0},
        {"decayed under heavy drag", 0.0007, 0.5, 60.0},
    };
    for (const Case& c : cases) {
        db = SatDB{};
        addSatellites(3, "ABC", 'A');
        SatRecord broken;
        ASSERT_TRUE(db.getByView(broken, 1));
        broken.elements.eccentricity = c.eccentricity;
        broken.elements.bstar = c.bstar;
        bool isNew = false;
        ASSERT_TRUE(db.addOrReplace(broken, isNew, false));
        db.rebuildViews();
        prefs.trackedSats = 3;
        engine.setClock(1.0, test::kTestEpoch + c.daysAfter);
        engine.rebuild();  // A, B, C
        run(10000);
        EXPECT_EQ(engine.slotAt(1)->valid, 0) << c.what;
        EXPECT_EQ(engine.slotAt(1)->groundTrack.count, 0) << c.what;
        EXPECT_EQ(engine.slotAt(1)->state.x, 0.0) << c.what;
        EXPECT_EQ(engine.slotAt(0)->valid, 1) << c.what;
        EXPECT_EQ(engine.slotAt(2)->valid, 1) << c.what;
    }
}

TEST_F(TrackingEngineTest, WithoutADatabaseNothingIsTracked) {
    addSatellites(2, "AB", 'A');
    prefs.trackedSats = 2;
    engine.rebuild();
    ASSERT_EQ(engine.trackedCount(), 2);
    engine.tracker.useDatabase(nullptr);
    engine.rebuild();
    EXPECT_EQ(engine.trackedCount(), 0);
    EXPECT_EQ(engine.slotAt(0), nullptr);
    engine.tick();
    engine.stepNext();
    EXPECT_EQ(engine.trackedCount(), 0);
}

// Engines read nothing but their inputs: two of them, for two observers,
// ticked in turn on one thread, each give exactly what one engine alone gives.
TEST_F(TrackingEngineTest, TwoEnginesForTwoObserversEachGiveWhatOneAloneGives) {
    addSatellites(5, "ABCDE", 'C');
    const TrackedSet set = trackedSetOf(db, 4);
    TrackingInputs london, sydney;
    for (TrackingInputs* in : {&london, &sydney}) {
        in->now = test::kTestEpoch + 0.2;
        in->settings.calcInterval = 1;
        in->wants = {true, TrackScope::All, TrackScope::All};
        in->tracked = &set;
    }
    london.place = {51.5 * kDegree, -0.1 * kDegree, 0.02};
    sydney.place = {-33.9 * kDegree, 151.2 * kDegree, 0.05};

    // Each engine's slots after a run of 100 ms ticks, with program time
    // moving 10 s a tick.
    auto run = [](std::vector<std::pair<TrackingEngine*, TrackingInputs>> engines) {
        for (auto& [engine, in] : engines) engine->rebuild(in);
        for (int tick = 0; tick < 300; ++tick) {
            for (auto& [engine, in] : engines) {
                in.tickMs = 1000 + 100u * static_cast<uint32_t>(tick);
                in.now += 10.0 / 86400.0;
                engine->tick(in);
            }
        }
    };
    // What the views draw of each slot, every number of it.
    auto shownOf = [](const TrackingEngine& engine) {
        std::vector<double> shown;
        for (int16_t k = 0; k < engine.trackedCount(); ++k) {
            const TrackSlot& s = *engine.slotAt(k);
            shown.insert(shown.end(), {double(s.satIndex), double(s.valid), s.time, s.state.x, s.state.y, s.state.z,
                                       s.look.elevation, s.look.azimuth, s.look.range, s.look.rangeRate,
                                       s.subPoint.latitudeRad, s.subPoint.longitudeRad, s.subPoint.altitudeKm,
                                       double(s.sunlit), double(s.footprintCount), double(s.groundTrack.count),
                                       s.groundTrack.centreTime, double(s.skyTrack.count)});
            for (const MapPoint& p : s.footprint) shown.insert(shown.end(), {p.longitude, p.latitude});
            for (const MapPoint& p : s.groundTrack.points) shown.insert(shown.end(), {p.longitude, p.latitude});
            for (const SkyTrackEntry& e : s.skyTrack.entries)
                shown.insert(shown.end(), {e.time, e.look.elevation, e.look.azimuth, double(e.sunlit)});
        }
        return shown;
    };
    TrackingEngine aloneLondon, aloneSydney, togetherLondon, togetherSydney;
    run({{&aloneLondon, london}});
    run({{&aloneSydney, sydney}});
    run({{&togetherLondon, london}, {&togetherSydney, sydney}});

    ASSERT_EQ(togetherLondon.trackedCount(), 4);
    ASSERT_EQ(togetherLondon.slotAt(3)->valid, 1);
    ASSERT_EQ(togetherLondon.slotAt(0)->groundTrack.count, kGroundTrackPoints);
    EXPECT_EQ(shownOf(togetherLondon), shownOf(aloneLondon));
    EXPECT_EQ(shownOf(togetherSydney), shownOf(aloneSydney));
    EXPECT_NE(togetherLondon.slotAt(0)->look.azimuth, togetherSydney.slotAt(0)->look.azimuth);
    EXPECT_EQ(togetherLondon.observerFrame().place.latitudeRad, london.place.latitudeRad);
    EXPECT_EQ(togetherSydney.observerFrame().place.latitudeRad, sydney.place.latitudeRad);
}

}  // namespace
}  // namespace orbilo
