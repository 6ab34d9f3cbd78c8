/*
 * Checks the track of coming sky positions that updateSkyTrack keeps in a slot: up to eight
 * points, kSkyTrackStep apart, starting after the slot's time. A call adds at most one point, so a
 * track fills over several calls, and the tests follow it as time stands still, moves on, jumps
 * ahead and goes back. The fixture shares one slot and one observer between its helpers, and
 * updateAt sets the slot's time before each update.
 */
#include "tracking/sky_track.h"

#include <gtest/gtest.h>

#include "engine/sun.h"
#include "sample_satellites.h"
#include "tracking/slot_propagation.h"

namespace orbilo {
namespace {

using test::kTestEpoch;
constexpr double kStep = kSkyTrackStep;

class SkyTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        observerFrame.place.latitudeRad = 0.85;
        observerFrame.place.longitudeRad = 0.25;
        observerFrame.place.altitudeKm = 0.1;
        observerEci(observerFrame, kTestEpoch);
    }

    // Only the time is set; the slot's own position is not propagated first.
    void updateAt(JulianDate t) {
        slot.time = t;
        updateSkyTrack(slot, observerFrame);
    }
    // One call adds one point, so as many calls as entries fill an empty track. A failed ASSERT
    // here leaves only this helper, not the test that called it.
    void fill(JulianDate t) {
        for (int i = 0; i < kSkyTrackEntries; ++i) updateAt(t);
        ASSERT_EQ(track().count, kSkyTrackEntries);
    }
    const SkyTrack& track() const { return slot.skyTrack; }

    // Doubles of this size lie about 4.7e-10 days apart, so differences between times cannot be
    // exact; 1e-9 days is about 0.09 ms.
    void expectEvenlySpaced() const {
        for (int i = 1; i < track().count; ++i)
            EXPECT_NEAR(track().entries[i].time - track().entries[i - 1].time, kStep, 1e-9) << i;
    }

    ObserverFrame observerFrame;
    TrackSlot slot = test::slotOf(test::kIss);
};

TEST_F(SkyTrackTest, GrowsOnePointPerCallUpToEight) {
    updateAt(kTestEpoch);
    ASSERT_EQ(track().count, 1);
    // The first point lies one step ahead, not at the slot's time itself. The tolerance is finer
    // than the spacing of doubles here, so the two times must be equal.
    EXPECT_NEAR(track().entries[0].time, kTestEpoch + kStep, 1e-12);
    for (int16_t n = 2; n <= 8; ++n) {
        updateAt(kTestEpoch);
        ASSERT_EQ(track().count, n);
    }
    // A copy, because track() refers to the slot's own track, which the next update may change.
    const SkyTrack full = track();
    updateAt(kTestEpoch);
    EXPECT_EQ(track().count, 8);
    EXPECT_EQ(track().entries[7].time, full.entries[7].time);
    expectEvenlySpaced();
}

// Each point is seen from the observer as the observer stands at the point's time.
TEST_F(SkyTrackTest, PointsHoldTheLookAnglesAndSunlightOfTheirTime) {
    fill(kTestEpoch);
    // A second slot, so that propagating to each point's time leaves the tested one untouched.
    TrackSlot reference = test::slotOf(test::kIss);
    for (const SkyTrackEntry& e : track().entries) {
        SatState state;
        ASSERT_TRUE(propagateSlot(reference, e.time, state));
        ObserverFrame then = observerFrame;
        observerEci(then, e.time);
        LookAngles look;
        lookAngles(look, then, state);
        EXPECT_NEAR(e.look.elevation, look.elevation, 1e-9);
        EXPECT_NEAR(e.look.azimuth, look.azimuth, 1e-9);
        EXPECT_NEAR(e.look.range, look.range, 1e-6);
        EXPECT_EQ(e.sunlit, isSunlit(state, sunPosition(e.time)));
    }
}

TEST_F(SkyTrackTest, PassedPointsAreDroppedAndOneAppended) {
    fill(kTestEpoch);
    const SkyTrack before = track();
    // Just past the third point, by about 0.09 s: five points remain, the old fourth moves to the
    // front and the new one follows the old eighth.
    updateAt(before.entries[2].time + 1e-6);
    EXPECT_EQ(track().count, 6);  // three passed, one new
    EXPECT_EQ(track().entries[0].time, before.entries[3].time);
    EXPECT_NEAR(track().entries[5].time, before.entries[7].time + kStep, 1e-9);
    expectEvenlySpaced();
}

TEST_F(SkyTrackTest, RestartsWhenEveryPointHasPassed) {
    fill(kTestEpoch);
    // The last point lies eight steps after kTestEpoch, so half a day passes them all only while a
    // step is shorter than 1.5 hours.
    const JulianDate later = kTestEpoch + 0.5;
    updateAt(later);
    ASSERT_EQ(track().count, 1);
    EXPECT_NEAR(track().entries[0].time, later + kStep, 1e-12);
    for (int16_t n = 2; n <= 8; ++n) {
        updateAt(later);
        EXPECT_EQ(track().count, n);
    }
    expectEvenlySpaced();
}

TEST_F(SkyTrackTest, MovingBackGainsAPointInFrontAndLosesTheLast) {
    fill(kTestEpoch);
    const SkyTrack before = track();
    // From 3.5 steps before the first point, three calls each put one point in front, which leaves
    // a gap of half a step.
    const JulianDate earlier = before.entries[0].time - 3.5 * kStep;
    for (int call = 1; call <= 3; ++call) {
        updateAt(earlier);
        EXPECT_EQ(track().count, 8);
        EXPECT_NEAR(track().entries[0].time, before.entries[0].time - call * kStep, 1e-9);
        // The old first point moves back one place per call and is kept as it was, so its time is
        // compared exactly.
        EXPECT_EQ(track().entries[call].time, before.entries[0].time);
    }
    // The first point is now within one step of the slot's time: a full track stays.
    const SkyTrack settled = track();
    updateAt(earlier);
    EXPECT_EQ(track().entries[0].time, settled.entries[0].time);
    EXPECT_EQ(track().entries[7].time, settled.entries[7].time);
    expectEvenlySpaced();
}

}  // namespace
}  // namespace orbilo
