/*
 * Checks that settleSlot fills a slot in one call with what a followed satellite gathers over many
 * updates. The first test builds the same slot both ways and compares the tracks; the second makes
 * sure that a satellite with no position keeps nothing from earlier.
 */
#include "tracking/settled_slot.h"

#include <gtest/gtest.h>

#include "engine/element_fixtures.h"
#include "sample_satellites.h"
#include "tracking/ground_track.h"
#include "tracking/sky_track.h"

namespace orbilo {
namespace {

// Latitude and longitude are in radians, the altitude in kilometres. The place has to be set
// before observerEci, which works out the frame for time t from it.
ObserverFrame greenwichAt(JulianDate t) {
    ObserverFrame frame;
    frame.place = {51.4778 * kDegree, -0.0014 * kDegree, 0.047};
    observerEci(frame, t);
    return frame;
}

TEST(SettledSlot, HoldsCompleteTracksAsAFollowedSatelliteDoes) {
    const JulianDate t = test::kTestEpoch;
    const ObserverFrame observer = greenwichAt(t);
    TrackSlot settled = test::slotOf(test::kIss);
    ASSERT_TRUE(settleSlot(settled, observer, t));
    EXPECT_TRUE(settled.valid);
    EXPECT_EQ(settled.time, t);
    EXPECT_EQ(settled.footprintCount, kFootprintPoints);
    EXPECT_EQ(settled.groundTrack.count, kGroundTrackPoints);
    EXPECT_EQ(settled.skyTrack.count, kSkyTrackEntries);

    // The same as a slot followed call by call at the same time.
    TrackSlot followed = test::slotOf(test::kIss);
    SatState state;
    ASSERT_TRUE(followed.propagator.propagate(t, state) == kPropagateOk);
    geodeticFromEci(followed.subPoint, state, t);
    // Set before the updates: updateSkyTrack is given no time and goes by the slot's own.
    followed.time = t;
    // The sky track gains one point a call and is full after eight. Forty calls also complete the
    // ground track, as the count compared below confirms.
    for (int i = 0; i < 40; ++i) {
        updateGroundTrack(followed, t);
        updateSkyTrack(followed, observer);
    }
    EXPECT_EQ(followed.groundTrack.count, settled.groundTrack.count);
    for (int j = 0; j < kGroundTrackPoints; ++j) {
        EXPECT_DOUBLE_EQ(followed.groundTrack.points[j].longitude, settled.groundTrack.points[j].longitude) << j;
        EXPECT_DOUBLE_EQ(followed.groundTrack.points[j].latitude, settled.groundTrack.points[j].latitude) << j;
    }
    for (int j = 0; j < kSkyTrackEntries; ++j)
        EXPECT_DOUBLE_EQ(followed.skyTrack.entries[j].look.azimuth, settled.skyTrack.entries[j].look.azimuth) << j;
}

TEST(SettledSlot, ASatelliteWithoutAPositionIsLeftWithout) {
    ElementSet broken = test::makeElements({});
    // An eccentricity of 1 or more is no closed orbit, so no position can be computed.
    broken.eccentricity = 1.5;
    TrackSlot slot;
    slot.sat.elements = broken;
    slot.valid = true;  // from an earlier time
    // Left-over state is planted here so that the checks below prove it was cleared, not merely
    // never filled.
    slot.groundTrack.count = kGroundTrackPoints;
    EXPECT_FALSE(settleSlot(slot, greenwichAt(test::kTestEpoch), test::kTestEpoch));
    EXPECT_FALSE(slot.valid);
    EXPECT_EQ(slot.groundTrack.count, 0);
}

}  // namespace
}  // namespace orbilo
