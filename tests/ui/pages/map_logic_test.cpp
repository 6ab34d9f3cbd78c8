// The map page's decisions: zoom and panel mode, the panel texts, the
// footprint and ground-track lines, what a redraw shows and which satellite
// a tap picks.
#include "ui/pages/map_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/angles.h"
#include "engine/constants.h"
#include "tracking/footprint.h"

namespace orbilo {
namespace {

// The whole turn of longitude is 400 pixels wide here, so one radian is 400 / 6.283 = 63.7 pixels.
// The pixel limits in the tests below follow from this scale.
const MapView kSmallMap{400, kMapViewWidth, kMapViewHeight, 0.0, 0.0};

// Angles are in radians and the altitude in kilometres. The slot is valid and sunlit; its ground
// track and footprint stay unset, so tests that need them fill them in.
TrackSlot slotAt(double latitude, double longitude, double altitude = 400.0) {
    TrackSlot slot;
    slot.valid = 1;
    slot.sunlit = 1;
    slot.subPoint = {latitude, longitude, altitude};
    return slot;
}

// A sub-point that the small map, centred on (0, 0), shows at the given
// view pixel (right of and above the centre).
TrackSlot slotAtPixel(int column, int row) {
    // Rows count downwards while latitude grows upwards, hence the opposite signs. The half pixel
    // keeps the position off a pixel boundary, where a tiny rounding error could tip it into the
    // next pixel: a column 47 right of the centre becomes 47.5 / 63.7 = 0.746 rad.
    const double p = kSmallMap.pixelsPerRadian();
    return slotAt((kMapViewHeight / 2 - row + 0.5) / p, (column - kMapViewWidth / 2 + 0.5) / p);
}

// A ground track of `count` points around the sub-point, `step` radians of
// longitude apart.
GroundTrack trackAround(const GeoPoint& subPoint, int count, double step) {
    GroundTrack track;
    track.count = static_cast<int16_t>(count);
    // The sub-point sits at kGroundTrackCentre with the same number of points on either side: a
    // count of 5 fills -2 to 2. Counts of 0, 1 and 2 all give half = 0, so just the centre point
    // is written. Each point holds longitude first and latitude second, the reverse of GeoPoint.
    const int half = (count - 1) / 2;
    for (int j = -half; j <= half; ++j)
        track.points[kGroundTrackCentre + j] = {wrapAngle(subPoint.longitudeRad + j * step), subPoint.latitudeRad};
    return track;
}

TEST(MapLogic, ZoomAndPanelModeStepWithinTheirRanges) {
    // There are two zoom levels, and stepping past either end stays there, so both starting points
    // must give the same result.
    for (const MapZoom zoom : {MapZoom::WholeWorld, MapZoom::Close}) {
        EXPECT_EQ(zoomedIn(zoom), MapZoom::Close);
        EXPECT_EQ(zoomedOut(zoom), MapZoom::WholeWorld);
    }
    EXPECT_EQ(zoomedIn(zoomedIn(MapZoom::WholeWorld)), MapZoom::Close);  // "+" twice: the large map, once
    EXPECT_EQ(nextInfoMode(MapInfoMode::SubPoint), MapInfoMode::Look);
    EXPECT_EQ(nextInfoMode(MapInfoMode::Look), MapInfoMode::SubPoint);
    // The stored panel mode is not checked when the preferences are read:
    // anything but 1 shows the sub-point.
    Prefs p;
    for (const int32_t stored : {0, 2, -3, 1000}) {
        p.mapInfoMode = stored;
        EXPECT_EQ(p.mapInfo(), MapInfoMode::SubPoint) << stored;
    }
    p.mapInfoMode = 1;
    EXPECT_EQ(p.mapInfo(), MapInfoMode::Look);
}

// The numbers are the virtual key codes of the arrow keys: 37 left, 38 up, 39 right, 40 down.
TEST(MapLogic, ArrowsUpAndDownStepTheOthersDoNothing) {
    EXPECT_EQ(mapKeyAction(38), MapKeyAction::StepPrevious);
    EXPECT_EQ(mapKeyAction(40), MapKeyAction::StepNext);
    EXPECT_EQ(mapKeyAction(37), MapKeyAction::None);
    EXPECT_EQ(mapKeyAction(39), MapKeyAction::None);
}

TEST(MapLogic, PanelShowsNameThenSubPointOrLookAngles) {
    TrackSlot slot = slotAt(-0.5, 5.0, 412.34);
    std::strcpy(slot.sat.name, "ISS (ZARYA)");
    slot.sat.elements.noradId = 25544;
    // The expected texts use the last three values: azimuth 2.0 rad (114°35'), range and range
    // rate. The first, 0.3, appears in none of them.
    slot.look = {0.3, 2.0, 1234.56, -3.214};

    struct Case {
        double latitude, longitude;
        MapInfoMode mode;
        std::vector<MapText> row2;
    };
    constexpr MapInfoMode kSub = MapInfoMode::SubPoint, kLook = MapInfoMode::Look;
    // Angles are rounded to whole minutes of arc, and a longitude above pi counts as west. So -0.5
    // rad is 28.648 degrees, shown as 28°39'S, and 5.0 rad is 6.2832 - 5.0 = 1.2832 rad, shown as
    // 73°31'W. The side is chosen after rounding: 0.0002 rad is 0.69 minutes and still gets S or
    // W, while 0.000001 rad rounds to nothing and gets N and E. Just below and just above pi the
    // number stays 180°00' and the letter changes.
    const Case cases[] = {
        {-0.5, 5.0, kSub, {{4, 222, "Lat:28°39'S"}, {74, 222, "Lon:73°31'W"}, {148, 222, "Alt:412.3km"}}},
        {0.5, 1.0, kSub, {{4, 222, "Lat:28°39'N"}, {74, 222, "Lon:57°18'E"}, {148, 222, "Alt:412.3km"}}},
        {0.0, 3.14159265, kSub, {{4, 222, "Lat:0°00'N"}, {74, 222, "Lon:180°00'E"}, {148, 222, "Alt:412.3km"}}},
        // Values that round to no minutes of arc lie on neither side.
        {-0.000001, 6.2831853 - 0.000001, kSub,
         {{4, 222, "Lat:0°00'N"}, {74, 222, "Lon:0°00'E"}, {148, 222, "Alt:412.3km"}}},
        {-0.0002, 6.2831853 - 0.0002, kSub, {{4, 222, "Lat:0°01'S"}, {74, 222, "Lon:0°01'W"}, {148, 222, "Alt:412.3km"}}},
        {0.1, 3.14159265 + 0.000001, kSub, {{4, 222, "Lat:5°44'N"}, {74, 222, "Lon:180°00'W"}, {148, 222, "Alt:412.3km"}}},
        {-0.5, 5.0, kLook, {{4, 222, "Az:114°35'"}, {72, 222, "R:1234.6km"}, {154, 222, "dR:-3.21k/s"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row2[0].text);
        // The altitude and the look angles stay as set above, so the altitude text is the same in
        // each sub-point case.
        slot.subPoint.latitudeRad = c.latitude;
        slot.subPoint.longitudeRad = c.longitude;
        const std::vector<MapText> texts = mapPanelTexts(slot, c.mode);
        // The size must be fatal, because the lines below index all four texts.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0].text, "ISS (ZARYA) (ID: 25544)");
        EXPECT_EQ(texts[0].x, 4);
        EXPECT_EQ(texts[0].y, 204);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(texts[i + 1].text, c.row2[i].text);
            EXPECT_EQ(texts[i + 1].x, c.row2[i].x);
            EXPECT_EQ(texts[i + 1].y, c.row2[i].y);
        }
    }
}

TEST(MapLogic, PanelNameStopsAtTheEndOfItsFieldWhenItHasNoTerminator) {
    TrackSlot slot = slotAt(0.0, 0.0);
    // Filling the whole array leaves no zero byte in it. The panel has to bound the name by the
    // size of the field, or it would read on into the members behind it.
    std::memset(slot.sat.name, 'A', sizeof slot.sat.name);
    slot.sat.elements.noradId = 7;
    EXPECT_EQ(mapPanelTexts(slot, MapInfoMode::SubPoint)[0].text, std::string(sizeof slot.sat.name, 'A') + " (ID: 7)");
}

// The outline stays round the satellite wherever the footprint's longitudes
// wrap through 0 and wherever the satellite lies in the view.
TEST(MapLogic, FootprintIsOneClosedOutlineRoundTheSatellite) {
    struct Case {
        double satelliteLongitude, viewLongitude;
        int32_t imageWidth;
    };
    // The first two outlines cross longitude 0, and the third lies near pi on the larger map. The
    // last two put the satellite right of the view's centre: by 1.4 rad, about 89 pixels, and by
    // 0.1 - 5.9 + 6.283 = 0.483 rad, about 77 pixels at 1000 / 6.283 = 159 per radian. Their
    // outlines reach beyond the right edge.
    const Case cases[] = {{6.2, 6.2, 400}, {0.05, 0.05, 400}, {3.1, 3.1, 1000}, {6.2, 4.8, 400}, {0.1, 5.9, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.satelliteLongitude << " in a view at " << c.viewLongitude);
        const MapView view{c.imageWidth, kMapViewWidth, kMapViewHeight, 0.0, c.viewLongitude};
        const GeoPoint subPoint{0.3, c.satelliteLongitude, 400.0};
        Footprint footprint;
        computeFootprint(subPoint, footprint);
        // The view's middle column is the reference for the satellite, and the satellite's own
        // column then becomes the reference for its outline. That chain keeps both on the same
        // copy of the map when longitudes wrap.
        const int sx =
            projectToMap(view, subPoint.latitudeRad, subPoint.longitudeRad, view.width / 2, Placement::nearest).column;
        const std::vector<PixelLine> segments = footprintSegments(view, footprint, sx);

        // About 20 degrees of the satellite's horizon on either side.
        const int radius = static_cast<int>(0.4 * view.pixelsPerRadian());
        int shown = 0;
        for (const PixelLine& s : segments) {
            EXPECT_LE(std::abs(s.from.x - sx), radius);
            EXPECT_LE(std::abs(s.to.x - sx), radius);
            // A line may cross the right edge, but one with both ends beyond it must be left out.
            EXPECT_FALSE(s.from.x > view.width && s.to.x > view.width);
            ++shown;
        }
        if (sx + radius < view.width) {
            // Wholly in view: 32 segments, each starting where the last ended.
            ASSERT_EQ(shown, kFootprintPoints);
            // The modulo joins the last segment to the first, so this proves a closed ring and not
            // just a connected chain.
            for (int i = 0; i < kFootprintPoints; ++i) EXPECT_EQ(segments[i].to, segments[(i + 1) % 32].from) << i;
        } else {
            // Near the right edge of the view: the part beyond it is left out.
            EXPECT_GT(shown, 8);
            EXPECT_LT(shown, kFootprintPoints);
        }
    }
}

// Round a pole the outline's point on the opposite meridian lies half the
// map away from one of its neighbours; that line is left out, and what is
// left runs once across the whole view.
TEST(MapLogic, FootprintRoundAPoleRunsAcrossTheViewWithoutLinesAcrossTheMap) {
    for (const double latitude : {1.3, -1.3}) {
        for (const int32_t imageWidth : {400, 1000}) {
            SCOPED_TRACE(testing::Message() << latitude << " on " << imageWidth);
            const MapView view{imageWidth, kMapViewWidth, kMapViewHeight, 0.0, 2.0};
            Footprint footprint;
            // From 3000 km the horizon is about 0.82 rad away (the arc cosine of 6378 / 9378), and
            // the pole is just 1.571 - 1.3 = 0.271 rad away, so the footprint encloses it.
            computeFootprint({latitude, 2.0, 3000.0}, footprint);
            const std::vector<PixelLine> segments = footprintSegments(view, footprint, view.width / 2);
            // Columns 0 to view.width are marked, both ends included, hence the extra element.
            std::vector<bool> covered(view.width + 1, false);
            for (const PixelLine& s : segments) {
                // A line longer than half the image would be the one that joins the two ends of
                // the outline straight across the map.
                EXPECT_LE(std::abs(s.from.x - s.to.x), imageWidth / 2);
                // Clipping keeps the index inside covered. For a line wholly beside the view, left
                // ends up greater than right and the loop marks nothing.
                const int left = std::max(0, std::min(s.from.x, s.to.x));
                const int right = std::min(view.width, std::max(s.from.x, s.to.x));
                for (int x = left; x <= right; ++x) covered[x] = true;
            }
            EXPECT_EQ(std::count(covered.begin(), covered.end(), false), 0);
        }
    }
}

TEST(MapLogic, GroundTrackWalksOutwardsFromTheSatelliteInTwoHalves) {
    const GeoPoint subPoint{0.2, 1.0, 400.0};
    // With fewer than three points there is no neighbour on either side of the centre, so there is
    // no line to draw.
    for (const int count : {0, 1, 2}) {
        const MapTrackLines none = groundTrackLines(kSmallMap, trackAround(subPoint, count, 0.05), {}, {});
        EXPECT_TRUE(none.past.empty() && none.future.empty()) << count;
    }
    // The view is centred on the sub-point, so both halves must start at exactly the middle pixel.
    // Five points give two lines a side, each about 0.05 * 63.7 = 3.2 pixels wide.
    const MapView view{400, kMapViewWidth, kMapViewHeight, 0.2, 1.0};
    const MapTrackLines lines =
        groundTrackLines(view, trackAround(subPoint, 5, 0.05), kCurrentPastColour, kCurrentFutureColour);
    ASSERT_EQ(lines.past.size(), 2u);
    ASSERT_EQ(lines.future.size(), 2u);
    EXPECT_EQ(lines.pastColour, kCurrentPastColour);
    EXPECT_EQ(lines.futureColour, kCurrentFutureColour);
    const PixelPoint centre{view.width / 2, view.height / 2};
    EXPECT_EQ(lines.past[0].from, centre);
    EXPECT_EQ(lines.future[0].from, centre);
    // Earlier points have smaller longitudes in trackAround, so the past runs to the left. Its
    // lines are listed from the satellite outwards, the newest first.
    EXPECT_LT(lines.past[1].to.x, lines.past[0].to.x);
    EXPECT_LT(lines.past[0].to.x, centre.x);
    EXPECT_GT(lines.future[0].to.x, centre.x);
    EXPECT_EQ(lines.past[0].to, lines.past[1].from);
}

// A whole orbit reaches beyond the view at both ends, where its lines are
// left out; where the longitudes wrap through 0 the track goes on without a
// jump.
TEST(MapLogic, GroundTrackLeavesOutLinesBesideTheViewAndGoesOnWhereLongitudesWrap) {
    // The satellite is at longitude 0.1, so the first step back, to -0.1, already wraps to 6.18.
    // With 33 points each half has 16 steps and reaches 3.2 rad, or 204 pixels, far beyond the
    // edge of the view.
    const GeoPoint subPoint{0.0, 0.1, 400.0};
    const MapView view{400, kMapViewWidth, kMapViewHeight, 0.0, 0.1};
    const MapTrackLines lines = groundTrackLines(view, trackAround(subPoint, 33, 0.2), {}, {});
    EXPECT_LT(lines.future.size(), 16u);
    EXPECT_LT(lines.past.size(), 16u);
    for (const auto* half : {&lines.past, &lines.future})
        for (const PixelLine& s : *half) {
            EXPECT_FALSE((s.from.x < 0 || s.from.x > 206) && (s.to.x < 0 || s.to.x > 206));
            // One step is 12.7 pixels, and the limit leaves room for rounding both ends. A jump at
            // the wrap would be nearly 400 pixels long.
            EXPECT_LE(std::abs(s.to.x - s.from.x), 14);  // 0.2 rad at 63.7 px per rad
        }
    // The last line kept on each side crosses the edge, so the track does not stop short inside
    // the view.
    EXPECT_GT(lines.future.back().to.x, view.width);
    EXPECT_LT(lines.past.back().to.x, 0);
}

// Three satellites with positions, tracks and footprints, of which slot 1 is current. The inputs
// hold pointers to the tracked array, so a test can change a slot and see the effect in its next
// scene.
class MapSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        tracked[0] = slotAt(0.1, 0.2);
        tracked[1] = slotAt(0.3, 0.5);
        tracked[2] = slotAt(-0.2, 6.0);
        for (TrackSlot& slot : tracked) {
            slot.groundTrack = trackAround(slot.subPoint, 5, 0.05);
            computeFootprint(slot.subPoint, slot.footprint);
            // computeFootprint is handed just the points; the count is a separate member of the
            // slot, and a count of 0 means that there is no footprint to draw.
            slot.footprintCount = kFootprintPoints;
        }
        for (int i = 0; i < 3; ++i) pointers[i] = &tracked[i];
        in.tracked = pointers;
        in.current = 1;
        // The centre of the view comes from follow(), so it has to be given the same slot that
        // in.current names. Without this call the view would stay at (0, 0), as it does in the
        // MapTap tests.
        logic.follow(&tracked[1]);
    }

    TrackSlot tracked[3];
    const TrackSlot* pointers[3] = {};
    MapInputs in;
    MapLogic logic;
};

TEST_F(MapSceneTest, FollowsTheCurrentSatelliteAndPutsItOnTop) {
    tracked[2].sunlit = 0;
    const MapScene scene = logic.scene(in);
    EXPECT_EQ(logic.view().viewLongitude, 0.5);
    // Latitude 0.3 would push the view past the top of the map. The centre is held half a view
    // height below the pole, so the top edge of the view meets the edge of the map.
    EXPECT_DOUBLE_EQ(logic.view().viewLatitude, kHalfPi - (kMapViewHeight / 2) * kSmallMap.radiansPerPixel())
        << "held within the small map";
    ASSERT_EQ(scene.satellites.size(), 3u);
    EXPECT_EQ(scene.satellites[0].frame, 2);  // other, lit
    EXPECT_EQ(scene.satellites[1].frame, 3);  // other, in shadow
    EXPECT_EQ(scene.satellites[2].frame, 0);  // current, lit, drawn last
    EXPECT_EQ(scene.satellites[2].at.x, kMapViewWidth / 2);
    ASSERT_TRUE(scene.panel.has_value());
    EXPECT_EQ(scene.panel->size(), 4u);

    // Without a current satellite, or one without a position, the centre
    // stays and the panel is left alone.
    TrackSlot unplaced;
    logic.follow(&unplaced);
    logic.follow(nullptr);
    in.current = -1;
    in.tracked = {};
    const MapScene empty = logic.scene(in);
    EXPECT_EQ(logic.view().viewLongitude, 0.5);
    EXPECT_TRUE(empty.satellites.empty());
    EXPECT_FALSE(empty.panel.has_value());
    EXPECT_TRUE(empty.footprint.empty());
}

TEST_F(MapSceneTest, ObserverOnTheMapUnlessItsLocationIsNoPlaceOnTheGlobe) {
    in.observerLatitude = 0.3;
    in.observerLongitude = 0.5;
    const std::optional<PixelPoint> observer = logic.scene(in).observer;
    ASSERT_TRUE(observer.has_value());
    // The observer is placed at slot 1's sub-point. That satellite is the last in the list because
    // the current one is drawn on top.
    EXPECT_EQ(*observer, logic.scene(in).satellites.back().at) << "where the current satellite is";
    // Being finite is not enough: 1e300 and -1e12 are ordinary doubles, but scaled to pixels they
    // do not fit an int, and converting them would be undefined.
    for (const auto& [latitude, longitude] : {std::pair{std::nan(""), 0.5}, std::pair{0.3, HUGE_VAL},
                                              std::pair{1e300, 0.5}, std::pair{0.3, -1e12}}) {
        in.observerLatitude = latitude;
        in.observerLongitude = longitude;
        EXPECT_FALSE(logic.scene(in).observer.has_value()) << latitude << "," << longitude;
    }
}

TEST_F(MapSceneTest, SatellitesWithoutAPositionAreNotDrawnNorNamed) {
    tracked[0].valid = 0;
    // Slot 1 is the current one, so without its position the panel has nothing to show. Slot 2
    // remains and keeps the sprite of a satellite that is not current, even though it is alone.
    tracked[1].valid = 0;
    const MapScene scene = logic.scene(in);
    ASSERT_EQ(scene.satellites.size(), 1u);
    EXPECT_EQ(scene.satellites[0].frame, 2);
    EXPECT_FALSE(scene.panel.has_value());
}

TEST_F(MapSceneTest, TracksOfTheOthersOnlyWhenAskedTheCurrentOneLast) {
    in.orbitCurrentOnly = true;
    MapScene scene = logic.scene(in);
    ASSERT_EQ(scene.tracks.size(), 1u);
    EXPECT_EQ(scene.tracks[0].futureColour, kCurrentFutureColour);

    // The others come in slot order, 0 and then 2, and slot 1 is kept for the end, so its line
    // covers theirs where they cross.
    in.orbitCurrentOnly = false;
    scene = logic.scene(in);
    ASSERT_EQ(scene.tracks.size(), 3u);
    EXPECT_EQ(scene.tracks[0].futureColour, kOtherFutureColour);
    EXPECT_EQ(scene.tracks[0].pastColour, kOtherPastColour);
    EXPECT_EQ(scene.tracks[1].futureColour, kOtherFutureColour);
    EXPECT_EQ(scene.tracks[2].futureColour, kCurrentFutureColour);
    EXPECT_EQ(scene.tracks[2].pastColour, kCurrentPastColour);
}

TEST_F(MapSceneTest, FootprintOnlyWhenSwitchedOnAndComputed) {
    EXPECT_EQ(logic.scene(in).footprint.size(), static_cast<size_t>(kFootprintPoints));
    in.footprint = false;
    EXPECT_TRUE(logic.scene(in).footprint.empty());
    in.footprint = true;
    // The points are still in the slot; the zero count alone must hide them.
    tracked[1].footprintCount = 0;
    EXPECT_TRUE(logic.scene(in).footprint.empty());
}

TEST_F(MapSceneTest, ZoomPicksTheMapAndItsScale) {
    // Zoom and image width are separate inputs that have to be set together: the width gives the
    // view its scale, and the scene passes the zoom on.
    in.zoom = MapZoom::Close;
    in.imageWidth = 1000;
    const MapScene large = logic.scene(in);
    EXPECT_EQ(large.zoom, MapZoom::Close);
    EXPECT_EQ(logic.view().imageWidth, 1000);
    in.zoom = MapZoom::WholeWorld;
    in.imageWidth = 400;
    EXPECT_EQ(logic.scene(in).zoom, MapZoom::WholeWorld);
}

TEST(MapTap, PicksTheNearestSatelliteCloserThanSixteenPixels) {
    struct Case {
        const char* what;
        PixelPoint first, second;  // view pixels of slots 0 and 1
        PixelPoint tap;            // tab-strip pixels
        int picked;
    };
    // Taps count from the corner of the tab strip, 2 pixels left of and above the map, and
    // distance is the horizontal plus the vertical part. In the fourth case the tap (161, 48) is
    // view pixel (159, 46), so it is 9 + 6 = 15 from slot 0 and picks it; a sum of 16 is too far.
    // In the last case slot 0 is just 2 pixels away, but the tap lies outside the map.
    const Case cases[] = {
        {"on the sprite, another 15 px away", {150, 40}, {165, 40}, {167, 42}, 1},
        {"on the sprite, another 15 px away (both ways)", {150, 40}, {158, 33}, {152, 42}, 0},
        {"16 px from both", {150, 40}, {150, 80}, {160, 50}, -1},
        {"15 px by the sum of both distances", {150, 40}, {190, 90}, {161, 48}, 0},
        {"equally near: the lower slot", {150, 40}, {160, 40}, {157, 42}, 0},
        {"outside the map rectangle", {205, 40}, {150, 80}, {209, 42}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TrackSlot tracked[2] = {slotAtPixel(c.first.x, c.first.y), slotAtPixel(c.second.x, c.second.y)};
        const TrackSlot* pointers[2] = {&tracked[0], &tracked[1]};
        MapLogic logic;
        MapInputs in;
        in.tracked = pointers;
        // pickSlot is given no view, so it measures in the one held by logic. The scene has to be
        // built first to set that view's scale.
        const MapScene scene = logic.scene(in);  // the view centred on (0, 0)
        // Checks that slotAtPixel really hits the intended pixels, without which the distances in
        // the table would mean nothing.
        ASSERT_EQ(scene.satellites[0].at, c.first);
        ASSERT_EQ(scene.satellites[1].at, c.second);
        EXPECT_EQ(logic.pickSlot(pointers, c.tap.x, c.tap.y), c.picked);
    }
}

TEST(MapTap, SatellitesWithoutAPositionCannotBePicked) {
    // Both slots share one pixel. A tie goes to the lower slot, so picking 1 shows that slot 0 was
    // passed over for its missing position.
    TrackSlot tracked[2] = {slotAtPixel(150, 40), slotAtPixel(150, 40)};
    tracked[0].valid = 0;
    const TrackSlot* pointers[2] = {&tracked[0], &tracked[1]};
    MapLogic logic;
    MapInputs in;
    in.tracked = pointers;
    (void)logic.scene(in);
    EXPECT_EQ(logic.pickSlot(pointers, 152, 42), 1);
}

}  // namespace
}  // namespace orbilo
