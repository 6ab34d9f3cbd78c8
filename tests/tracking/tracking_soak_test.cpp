// Eight hours of timer events with program time jumping, running fast both ways
// and standing still, the pages switching and the current satellite
// stepping: every slot must stay finite and self-consistent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/constants.h"
#include "sample_satellites.h"
#include "support/fake_system_services.h"
#include "tracker_under_test.h"
#include "tracking/sky_track.h"

namespace orbilo {
namespace {

bool finite(double v) { return std::isfinite(v); }

// The upper longitude bound is exclusive, so a point at exactly 2π must be stored as 0. Latitude
// gets 1e-6 rad of slack for rounding near the poles.
void expectMapPoint(const MapPoint& p, const char* what, int i) {
    ASSERT_TRUE(finite(p.latitude) && finite(p.longitude)) << what << " " << i;
    ASSERT_GE(p.longitude, 0.0) << what << " " << i;
    ASSERT_LT(p.longitude, kTwoPi) << what << " " << i;
    ASSERT_LE(std::abs(p.latitude), kHalfPi + 1e-6) << what << " " << i;
}

// Footprint and tracks are checked whether or not the slot is valid, since drawn data must hold up
// in both states. Only the position values depend on valid.
void expectSlotConsistent(const TrackSlot& s) {
    if (s.valid) {
        for (const double v : {s.state.x, s.state.y, s.state.z, s.state.vx, s.state.vy, s.state.vz, s.look.elevation,
                               s.look.azimuth, s.look.range, s.look.rangeRate, s.subPoint.altitudeKm, s.time})
            ASSERT_TRUE(finite(v));
        // MapPoint takes longitude first, the reverse of GeoPoint.
        expectMapPoint({s.subPoint.longitudeRad, s.subPoint.latitudeRad}, "sub-point", 0);
    }
    ASSERT_TRUE(s.footprintCount == 0 || s.footprintCount == kFootprintPoints);
    for (int i = 0; i < s.footprintCount; ++i) expectMapPoint(s.footprint[i], "footprint", i);

    const GroundTrack& g = s.groundTrack;
    // A ground track has one centre point and equally many on either side, so its count is 0 or
    // odd. The upper bound also keeps the indexes below inside the array.
    ASSERT_TRUE(g.count == 0 || (g.count % 2 == 1 && g.count <= kGroundTrackPoints)) << g.count;
    if (g.count > 0) {
        ASSERT_TRUE(finite(g.centreTime));
        ASSERT_GT(g.step, 0.0);
        const int half = (g.count - 1) / 2;
        // The track is stored around index 16 and not from 0: a count of 5 gives half = 2 and
        // indexes 14 to 18, a count of 33 gives 0 to 32.
        for (int j = 16 - half; j <= 16 + half; ++j) expectMapPoint(g.points[j], "ground track", j);
    }

    const SkyTrack& k = s.skyTrack;
    ASSERT_GE(k.count, 0);
    ASSERT_LE(k.count, kSkyTrackEntries);
    for (int i = 0; i < k.count; ++i) {
        const SkyTrackEntry& e = k.entries[i];
        for (const double v : {e.time, e.look.elevation, e.look.azimuth, e.look.range, e.look.rangeRate})
            ASSERT_TRUE(finite(v)) << i;
        // The difference is signed, so entries must run forward in time even after phases with a
        // negative rate. The tolerance of 1e-8 days is just under a millisecond.
        if (i > 0) {
            ASSERT_NEAR(e.time - k.entries[i - 1].time, kSkyTrackStep, 1e-8) << i;
        }
    }
}

TEST(TrackingSoak, HoursOfTicksThroughJumpsAndBackwardTimeKeepSlotsSound) {
    test::FakeSystemServices system;
    system.setLocal(2026, 11, 10, 12, 0, 0);
    SatDB db;
    test::TrackerUnderTest engine(&db);
    Prefs& prefs = engine.prefs;
    prefs.trackedSats = 6;
    prefs.calcInterval = 1;
    prefs.mapOrbitCurrentOnly = 0;
    prefs.skyTrackCurrentOnly = 0;
    engine.observer.location.place.latitudeRad = -0.6;
    engine.observer.location.place.longitudeRad = 2.6;

    const test::SampleTle* tles[] = {&test::kIss, &test::kCss,   &test::kSsot,
                                     &test::kGoes19, &test::kHst, &test::kNoaa19};
    for (int i = 0; i < 6; ++i) {
        bool isNew = false;
        ASSERT_TRUE(db.addOrReplace(test::recordOf(*tles[i], std::string(1, static_cast<char>('A' + i)), 100 + i),
                                    isNew, false));
    }
    db.rebuildViews();
    db.setCurrent(2);

    engine.rebuild();

    struct Phase {
        double rate;
        double jumpDays;  // from the current program time; NAN keeps it
        PageId page;
        int step;  // -1 previous satellite, 1 next, 0 none
    };
    // Starting from satellite C, the steps lead to D, E, D, D, E, D and D, so no step runs into an
    // end of the selection, where it would change nothing.
    const Phase phases[] = {
        {1.0, NAN, PageId::Map, 0},  {60.0, NAN, PageId::Sky, 1},  {-60.0, NAN, PageId::Map, 1},
        {1.0, 3.0, PageId::Sky, -1}, {0.0, NAN, PageId::Map, 0},   {-60.0, -2.0, PageId::Sky, 1},
        {60.0, 40.0, PageId::Map, -1}, {-1.0, -45.0, PageId::Sky, 0},
    };
    constexpr int kTicksPerPhase = 60 * 60 * 10;  // an hour of 100 ms timer events
    for (const Phase& phase : phases) {
        const JulianDate now = engine.now();
        // Only the clock is set here, with no rebuild call, so the engine has to cope with tracks
        // left over from before the jump.
        engine.setClock(phase.rate, std::isnan(phase.jumpDays) ? now : now + phase.jumpDays);
        engine.page = phase.page;
        if (phase.step < 0) engine.stepPrevious();
        if (phase.step > 0) engine.stepNext();
        for (int i = 0; i < kTicksPerPhase; ++i) {
            engine.tick();
            if (engine.computedThisTick()) {
                ASSERT_EQ(engine.trackedCount(), 6);
                ASSERT_LE(std::abs(engine.now() - engine.observerFrameTime()), kObserverFrameMaxAge);
                for (int16_t k = 0; k < 6; ++k) expectSlotConsistent(*engine.slotAt(k));
                // A failed ASSERT in a helper returns from that helper alone. Without this check
                // the loop would go on and repeat the failure for thousands of ticks.
                if (::testing::Test::HasFatalFailure()) return;
            }
            system.advanceMs(100);
        }
        // Bad samples during a phase are caught above; this makes sure that no slot was simply
        // left uncomputed by the end of the hour.
        for (int16_t k = 0; k < 6; ++k) EXPECT_EQ(engine.slotAt(k)->valid, 1) << k;
    }

    // The program time dialog sets the clock and rebuilds; from then on the
    // current satellite's ground track keeps up with program time.
    engine.setClock(1.0, test::kTestEpoch + 0.3);
    engine.page = PageId::Map;
    engine.rebuild();
    for (int i = 0; i < kTicksPerPhase; ++i) {
        engine.tick();
        system.advanceMs(100);
    }
    const GroundTrack& track = engine.slotAt(engine.currentSlotIndex())->groundTrack;
    const JulianDate now = engine.now();
    EXPECT_EQ(track.count, 33);
    EXPECT_LE(track.centreTime, now);
    // The track is centred at most one step behind program time. The extra 2 s cover the wait for
    // the next computation: six satellites at calcInterval 1 give one every half second, and the
    // current one takes every other turn.
    EXPECT_LE(now, track.centreTime + track.step + 2.0 / 86400.0);
}

}  // namespace
}  // namespace orbilo
