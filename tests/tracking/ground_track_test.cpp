/*
 * Drives updateGroundTrack() call by call on a sample ISS slot and checks how the track grows,
 * rests and slides. computeAt() must fill the slot's sub-point and time first, because the track
 * starts from them. The first update sets the centre point, later ones add a point on each side
 * until there are 33, and from then on a call moves the centre by at most one step.
 * expectTrackFollowsOrbit() compares the stored points with positions propagated afresh.
 */
#include "tracking/ground_track.h"

#include <gtest/gtest.h>

#include "engine/constants.h"
#include "sample_satellites.h"
#include "tracking/slot_propagation.h"

namespace orbilo {
namespace {

using test::kTestEpoch;

// A slot computed at t as the engine would before updating its track.
void computeAt(TrackSlot& slot, JulianDate t) {
    SatState state;
    ASSERT_TRUE(propagateSlot(slot, t, state));
    geodeticFromEci(slot.subPoint, state, t);
    slot.time = t;
}

// Every point of the track lies where the satellite is at its time.
void expectTrackFollowsOrbit(const TrackSlot& slot) {
    const GroundTrack& track = slot.groundTrack;
    // The centre stays at index 16 whatever the count: 33 points give half = 16 and use indices 0
    // to 32, while a count of 1 uses index 16 alone.
    const int half = (track.count - 1) / 2;
    // Propagating on a copy leaves the slot under test as it was.
    TrackSlot reference = slot;
    for (int j = -half; j <= half; ++j) {
        MapPoint expected;
        ASSERT_TRUE(mapPointAt(reference, track.centreTime + j * track.step, expected));
        EXPECT_NEAR(track.points[16 + j].latitude, expected.latitude, 1e-7) << j;
        EXPECT_NEAR(track.points[16 + j].longitude, expected.longitude, 1e-7) << j;
    }
}

// Seventeen calls complete a track: one for the centre and 16 that add two points each, 1 + 16 × 2
// = 33.
TrackSlot completeTrack(JulianDate t) {
    TrackSlot slot = test::slotOf(test::kIss);
    computeAt(slot, t);
    for (int i = 0; i < 17; ++i) updateGroundTrack(slot, t);
    return slot;
}

TEST(GroundTrack, A96MinuteOrbitHas3MinuteStepsOverPlusMinus48Minutes) {
    // Mean motion is in radians per minute and the step in days: one orbit is split into 32 steps,
    // so 96 / 32 = 3 minutes, or 3/1440 day.
    EXPECT_NEAR(groundTrackStep(kTwoPi / 96.0), 3.0 / 1440.0, 1e-15);

    TrackSlot slot = test::slotOf(test::kIss);
    slot.sat.elements.meanMotion = kTwoPi / 96.0;
    // The elements have just changed, so the propagator is set up again before computeAt() uses
    // it.
    initSlotPropagator(slot);
    computeAt(slot, kTestEpoch);
    for (int i = 0; i < 17; ++i) updateGroundTrack(slot, kTestEpoch);
    const GroundTrack& track = slot.groundTrack;
    EXPECT_EQ(track.count, 33);
    EXPECT_NEAR(track.step * 1440.0, 3.0, 1e-12);
    EXPECT_NEAR(16 * track.step * 1440.0, 48.0, 1e-10);
}

TEST(GroundTrack, GrowsFromTheSubPointByOnePointEachSide) {
    TrackSlot slot = test::slotOf(test::kIss);
    computeAt(slot, kTestEpoch);
    updateGroundTrack(slot, kTestEpoch);
    const GroundTrack& track = slot.groundTrack;
    ASSERT_EQ(track.count, 1);
    EXPECT_DOUBLE_EQ(track.centreTime, kTestEpoch);
    EXPECT_DOUBLE_EQ(track.points[16].longitude, slot.subPoint.longitudeRad);
    EXPECT_DOUBLE_EQ(track.points[16].latitude, slot.subPoint.latitudeRad);

    for (int16_t expected = 3; expected <= 33; expected += 2) {
        updateGroundTrack(slot, kTestEpoch + 0.01);  // program time does not matter while it grows
        ASSERT_EQ(track.count, expected);
    }
    EXPECT_DOUBLE_EQ(track.centreTime, kTestEpoch);
    expectTrackFollowsOrbit(slot);
    updateGroundTrack(slot, kTestEpoch);
    EXPECT_EQ(track.count, 33);
}

TEST(GroundTrack, CompleteTrackStaysPutWithinOneStepAfterItsCentre) {
    TrackSlot slot = completeTrack(kTestEpoch);
    const GroundTrack before = slot.groundTrack;
    // The upper end counts as within: at exactly one step past the centre the track still has to
    // rest.
    for (const double f : {0.0, 0.5, 1.0}) {
        updateGroundTrack(slot, before.centreTime + f * before.step);
        EXPECT_DOUBLE_EQ(slot.groundTrack.centreTime, before.centreTime) << f;
        EXPECT_EQ(slot.groundTrack.points[0].longitude, before.points[0].longitude) << f;
        EXPECT_EQ(slot.groundTrack.points[32].longitude, before.points[32].longitude) << f;
    }
}

// After a jump of program time the track follows one step per call, in
// either direction, and stops once the centre is within a step.
TEST(GroundTrack, SlidesOneStepPerCallAfterJumps) {
    struct Case {
        double jumpSteps;
        int slides;  // centre moves by this many steps
    };
    // The centre ends up between zero and one step behind program time: 5.5 steps ahead takes 5
    // slides and leaves 0.5, while 3.2 steps back takes 4 and leaves 0.8. Half a step back already
    // costs a slide, since the centre may not lie ahead of program time.
    for (const Case c : {Case{5.5, 5}, Case{1.5, 1}, Case{0.9, 0}, Case{-0.5, -1}, Case{-3.2, -4}}) {
        TrackSlot slot = completeTrack(kTestEpoch);
        const double step = slot.groundTrack.step;
        const JulianDate now = kTestEpoch + c.jumpSteps * step;
        int moved = 0;
        // Ten calls are more than the five slides of the longest case, so the rest show that the
        // track stops by itself.
        for (int call = 0; call < 10; ++call) {
            const JulianDate centre = slot.groundTrack.centreTime;
            updateGroundTrack(slot, now);
            const double delta = (slot.groundTrack.centreTime - centre) / step;
            if (delta == 0.0) continue;
            EXPECT_NEAR(std::abs(delta), 1.0, 1e-6);  // Julian dates carry ~1e-10 day
            // Slides must come in consecutive calls from the first one: after n slides the next
            // can only happen in call n, so a pause in between fails here.
            EXPECT_EQ(call, std::abs(moved)) << "one step per call, at the first calls";
            moved += delta > 0 ? 1 : -1;
        }
        EXPECT_EQ(moved, c.slides) << c.jumpSteps;
        EXPECT_EQ(slot.groundTrack.count, 33);
        // Sliding must also leave the right position at each index, not just the right centre
        // time.
        expectTrackFollowsOrbit(slot);
    }
}

}  // namespace
}  // namespace orbilo
