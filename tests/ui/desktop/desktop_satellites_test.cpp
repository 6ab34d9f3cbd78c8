/*
 * Loads the sample elements into a database and drives DesktopSatellites the way a window does:
 * setSatellites() takes over the selection, setCurrent() picks one satellite, and update()
 * computes for an observer and a moment. Each test then reads the resulting slots through
 * slotOf(). The tests settle when the costly tracks are filled, when due() asks for another
 * update, and what a slot keeps when the selection changes.
 */
#include "ui/desktop/desktop_satellites.h"

#include <gtest/gtest.h>

#include "engine/constants.h"
#include "engine/iso_time.h"
#include "store/element_import.h"

namespace orbilo {
namespace {

class DesktopSatellitesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(importElementFile(db, ORBILO_TEST_DATA_DIR "/sample.tle", nullptr).opened);
        db.rebuildViews();
    }
    const TrackSlot& slotOf(int32_t norad) const {
        for (const TrackSlot* s : satellites.tracked())
            if (s->sat.elements.noradId == norad) return *s;
        // ADD_FAILURE records the failure without leaving the function, so a reference still has
        // to be returned; front() needs at least one tracked satellite.
        ADD_FAILURE() << norad;
        return *satellites.tracked().front();
    }

    SatDB db;
    DesktopSatellites satellites;
    const GeoPoint greenwich{51.4778 * kDegree, -0.0014 * kDegree, 0.047};
    const JulianDate evening = *parseIsoTime("2026-11-10T21:34:00Z");
};

TEST_F(DesktopSatellitesTest, TheCurrentSatelliteHasItsTracksAtOnceTheOthersOnlyWhenAsked) {
    satellites.setSatellites(db);
    satellites.setCurrent(25544);
    ASSERT_EQ(satellites.tracked().size(), 6u);
    satellites.update(greenwich, evening, false);
    const TrackSlot& iss = slotOf(25544);
    EXPECT_TRUE(iss.valid);
    EXPECT_EQ(iss.groundTrack.count, kGroundTrackPoints);  // complete at the first update
    EXPECT_EQ(iss.skyTrack.count, kSkyTrackEntries);
    EXPECT_EQ(iss.footprintCount, kFootprintPoints);
    EXPECT_GT(iss.look.elevation, 0.5);  // high over Greenwich during its evening pass
    const TrackSlot& hst = slotOf(20580);
    EXPECT_TRUE(hst.valid);
    EXPECT_EQ(hst.groundTrack.count, 0);
    EXPECT_EQ(hst.footprintCount, 0);
    satellites.update(greenwich, evening, true);
    EXPECT_EQ(slotOf(20580).groundTrack.count, kGroundTrackPoints);
    EXPECT_EQ(satellites.current(), &slotOf(25544));
}

TEST_F(DesktopSatellitesTest, AnUpdateIsDueAfterASecondOrWhenAnythingElseChanged) {
    satellites.setSatellites(db);
    EXPECT_TRUE(satellites.due(greenwich, evening, false));
    satellites.update(greenwich, evening, false);
    // No update() comes between these checks, so each one is measured against the single update at
    // evening: half a step later is too early, a full step is enough.
    EXPECT_FALSE(satellites.due(greenwich, evening + 0.5 * DesktopSatellites::kStep, false));
    EXPECT_TRUE(satellites.due(greenwich, evening + DesktopSatellites::kStep, false));
    EXPECT_TRUE(satellites.due(greenwich, evening - 3.0, false));  // a jump back
    EXPECT_TRUE(satellites.due(greenwich, evening, true));
    GeoPoint elsewhere = greenwich;
    elsewhere.latitudeRad += 0.01;
    EXPECT_TRUE(satellites.due(elsewhere, evening, false));
    satellites.setCurrent(48274);
    EXPECT_TRUE(satellites.due(greenwich, evening, false));
}

TEST_F(DesktopSatellitesTest, OnlySelectedSatellitesAreShownAndThoseThatStayKeepTheirPropagator) {
    satellites.setSatellites(db);
    satellites.setCurrent(25544);
    satellites.update(greenwich, evening, false);
    // A copy, not a reference: a reference into the slots could show the state after the second
    // setSatellites(), and the comparison below would prove nothing.
    const SatPropagator before = slotOf(25544).propagator;
    ASSERT_TRUE(slotOf(25544).propReady);
    db.setSelected(static_cast<int16_t>(0), SelectOp::Clear);  // the first in name order
    satellites.setSatellites(db);
    EXPECT_EQ(satellites.tracked().size(), 5u);
    EXPECT_TRUE(slotOf(25544).propReady);
    EXPECT_EQ(std::memcmp(&slotOf(25544).propagator, &before, sizeof before), 0);
    EXPECT_GE(satellites.currentIndex(), 0);
}

}  // namespace
}  // namespace orbilo
