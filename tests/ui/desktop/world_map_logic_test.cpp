// The desktop world map's decisions without widgets: what a redraw shows of
// the tracked satellites and the options, the tracks split at the satellite
// and running on across the date line, following, picking across the date
// line, and the hover text.
#include "ui/desktop/world_map_logic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "tracking/day_night.h"
#include "tracking/ground_track.h"
#include "ui/support/sample_over_greenwich.h"

namespace orbilo {
namespace {

// Builds world map scenes from a sampled moment over Greenwich and checks which satellites,
// footprints and tracks they hold, then how the view follows, picks and describes a satellite.
// Helpers make a view of a given size and inputs with a chosen current slot; tests change the
// options or replace a slot by an altered copy. The scene puts the current satellite last in its
// lists, so the tests read it from the back. Longitudes are radians and may run past half a turn
// along a track, which is why comparisons there fold away whole turns.
constexpr double kDeg = std::numbers::pi / 180.0;

WorldView viewOf(double w, double h) {
    WorldView view;
    view.resize(w, h);
    return view;
}

WorldMapInputs inputsOf(const test::SampleTracking& sample, int current = 0) {
    WorldMapInputs in;
    in.now = sample.time;
    in.tracked = sample.tracked;
    in.current = current;
    in.observer = sample.observer.place;
    return in;
}

TEST(WorldMapLogic, ShowsTheTrackedSatellitesWithTheCurrentOneLast) {
    test::SampleTracking sample = test::sampleOverGreenwich();
    // An altered copy stands in for slot 3. It must live as long as the scene is being built,
    // because the tracked list holds only its address.
    TrackSlot noPosition = *sample.tracked[3];
    noPosition.valid = false;
    sample.tracked[3] = &noPosition;
    const WorldMapScene scene = worldMapScene(viewOf(1280, 800), inputsOf(sample, 1));
    std::vector<std::string> names;
    for (const WorldMapSatellite& s : scene.satellites) names.push_back(s.name);
    // Slot 3 has no position and drops out. CSS, slot 1, is the current one and moves to the end,
    // while the others keep their slot order.
    EXPECT_EQ(names, (std::vector<std::string>{"ISS (ZARYA)", "SSOT", "HST", "NOAA 19", "CSS (TIANHE)"}));
    EXPECT_TRUE(scene.satellites.back().current);
    EXPECT_FALSE(scene.satellites.front().current);
    EXPECT_EQ(scene.satellites.back().sunlit, sample.tracked[1]->sunlit != 0);
    EXPECT_EQ(scene.subsolar->latitudeRad, subsolarPoint(sample.time).latitudeRad);
    EXPECT_EQ(scene.sublunar->longitudeRad, sublunarPoint(sample.time).longitudeRad);
    ASSERT_TRUE(scene.observer.has_value());
    EXPECT_TRUE(scene.catalogue.empty());
}

TEST(WorldMapLogic, FootprintsAndTracksAsTheOptionsSay) {
    const test::SampleTracking sample = test::sampleOverGreenwich();
    struct Case {
        bool currentFootprint, otherFootprints, otherTracks;
        size_t footprints, tracks;
    };
    const size_t n = sample.tracked.size();
    // The current satellite's track is there in every case, so the count is 1 even with no
    // footprint at all. Turning on the others raises a count to n, the number tracked.
    for (const Case& c : {Case{true, false, false, 1, 1}, Case{false, false, false, 0, 1},
                          Case{true, true, false, n, 1}, Case{true, false, true, 1, n}}) {
        WorldMapInputs in = inputsOf(sample);
        in.options.currentFootprint = c.currentFootprint;
        in.options.otherFootprints = c.otherFootprints;
        in.options.otherTracks = c.otherTracks;
        const WorldMapScene scene = worldMapScene(viewOf(800, 400), in);
        EXPECT_EQ(scene.footprints.size(), c.footprints);
        EXPECT_EQ(scene.tracks.size(), c.tracks);
        // The second case has no footprints, and an empty list has no last element to look at.
        if (c.currentFootprint) {
            EXPECT_TRUE(scene.footprints.back().current);
        }
        EXPECT_EQ(scene.tracks.back().futureColour, kCurrentFutureColour);
    }
}

// Every point of a half lies within half a turn of the one before, the
// first is the satellite, and the times run away from it.
void expectHalfRunsOn(const std::vector<MapPoint>& half, const TrackSlot& slot) {
    ASSERT_GE(half.size(), 2u);
    EXPECT_EQ(half[0].longitude, slot.subPoint.longitudeRad);
    // Neighbours must lie within 0.5 radians, about 29°. A longitude that wrapped at the date line
    // would jump by nearly a whole turn, about 6.28, and fail.
    for (size_t i = 1; i < half.size(); ++i) EXPECT_LT(std::fabs(half[i].longitude - half[i - 1].longitude), 0.5) << i;
}

TEST(WorldMapLogic, TracksRunOnFromTheSatelliteAcrossTheDateLine) {
    const test::SampleTracking sample = test::sampleOverGreenwich();
    WorldMapInputs in = inputsOf(sample);
    in.options.otherTracks = true;
    const WorldMapScene scene = worldMapScene(viewOf(800, 400), in);
    ASSERT_EQ(scene.tracks.size(), sample.tracked.size());

    // The current one from its own propagator, four points a step.
    const TrackSlot& iss = *sample.tracked[0];
    const WorldMapTrack& current = scene.tracks.back();
    // One point for the satellite itself, then kCurrentTrackDensity points for each step from the
    // centre of the track to its end.
    ASSERT_EQ(current.future.size(), 1u + kGroundTrackCentre * kCurrentTrackDensity);
    ASSERT_EQ(current.past.size(), 1u + kGroundTrackCentre * kCurrentTrackDensity);
    expectHalfRunsOn(current.future, iss);
    expectHalfRunsOn(current.past, iss);
    // A whole period: the track ends a half period ahead and behind.
    SatPropagator propagator = iss.propagator;
    const double halfPeriod = kGroundTrackCentre * groundTrackStep(iss.sat.elements.meanMotion);
    SatState state;
    ASSERT_EQ(propagator.propagate(iss.time + halfPeriod, state), kPropagateOk);
    GeoPoint end;
    geodeticFromEci(end, state, iss.time + halfPeriod);
    EXPECT_NEAR(current.future.back().latitude, end.latitudeRad, 1e-12);
    // The track runs on past ±π while the computed end may not, so whole turns are folded away
    // before comparing: 3.5 and -2.783 are the same meridian.
    EXPECT_NEAR(std::remainder(current.future.back().longitude - end.longitudeRad, 2 * std::numbers::pi), 0.0, 1e-12);
    // Over one period the ground shifts west by the Earth's turn: the track
    // runs on past ±180° instead of jumping back.
    const double span = current.future.back().longitude - current.past.back().longitude;
    // In the roughly 93 minutes of one ISS orbit the Earth turns about 0.4 radians, so the ends
    // lie near 6.28 - 0.4 = 5.9 apart. Longitudes that had wrapped would leave only about 0.4.
    EXPECT_GT(std::fabs(span), 5.0);

    // The others from their slot's points: the satellite, then the points on
    // its side of the satellite's time.
    const TrackSlot& css = *sample.tracked[1];
    // With slot 0 current and moved to the end, the first track belongs to slot 1.
    const WorldMapTrack& other = scene.tracks[0];
    expectHalfRunsOn(other.future, css);
    expectHalfRunsOn(other.past, css);
    // Both halves start with the satellite's own position, which makes two points more than the
    // slot's track holds; each of the slot's points goes into one half only.
    EXPECT_EQ(other.future.size() + other.past.size(), static_cast<size_t>(css.groundTrack.count) + 2);
    EXPECT_EQ(other.pastColour, kOtherPastColour);
}

TEST(WorldMapLogic, AnObserverOffTheGlobeIsLeftOut) {
    const test::SampleTracking sample = test::sampleOverGreenwich();
    // The second latitude, 2.0 radians, is finite but lies beyond the pole at about 1.571, so a
    // check for finite numbers alone would let it through.
    for (const GeoPoint bad : {GeoPoint{NAN, 0, 0}, GeoPoint{2.0, 0, 0}, GeoPoint{0, INFINITY, 0}}) {
        WorldMapInputs in = inputsOf(sample);
        in.observer = bad;
        EXPECT_FALSE(worldMapScene(viewOf(800, 400), in).observer.has_value());
    }
}

TEST(WorldMapLogic, TheWholeDatabaseOnlyWhenAsked) {
    const test::SampleTracking sample = test::sampleOverGreenwich();
    const std::vector<CataloguePosition> catalogue(3);
    WorldMapInputs in = inputsOf(sample);
    in.catalogue = catalogue;
    // The positions are supplied but the option is still off, so the scene must leave them out.
    EXPECT_TRUE(worldMapScene(viewOf(800, 400), in).catalogue.empty());
    in.options.wholeDatabase = true;
    EXPECT_EQ(worldMapScene(viewOf(800, 400), in).catalogue.size(), 3u);
}

TEST(WorldMapLogic, FollowsTheCurrentSatellite) {
    const test::SampleTracking sample = test::sampleOverGreenwich();
    WorldView view = viewOf(1920, 1080);
    view.zoomAbout({960, 540}, 4.0);
    followSatellite(view, sample.tracked[0]);
    const ViewPoint centre = view.project(sample.tracked[0]->subPoint.latitudeRad, sample.tracked[0]->subPoint.longitudeRad);
    EXPECT_NEAR(centre.x, 960, 1e-6);
    EXPECT_NEAR(centre.y, 540, 1e-6);
    TrackSlot lost = *sample.tracked[1];
    lost.valid = false;
    // A satellite without a position, or none at all, must leave the view where it was. The last
    // check looks for the first satellite still at the centre.
    followSatellite(view, &lost);
    followSatellite(view, nullptr);
    EXPECT_NEAR(view.project(sample.tracked[0]->subPoint.latitudeRad, sample.tracked[0]->subPoint.longitudeRad).x, 960, 1e-6);
}

TEST(WorldMapLogic, AClickPicksASatelliteAtEitherSideOfTheDateLine) {
    std::vector<TrackSlot> slots(3);
    slots[0].subPoint = {10 * kDeg, 179.8 * kDeg, 400};
    slots[1].subPoint = {10 * kDeg, -179.9 * kDeg, 400};
    slots[2].subPoint = {10 * kDeg, -179.9 * kDeg, 400};  // exactly under slot 1, but without a position
    // Slot 2 stays without a position. It shares slot 1's place, so the picks below would be
    // ambiguous if such slots were not passed over.
    slots[0].valid = slots[1].valid = true;
    const std::vector<const TrackSlot*> tracked = {&slots[0], &slots[1], &slots[2]};
    for (const double w : {800.0, 2400.0}) {
        WorldView view = viewOf(w, 300);
        // Centred on 100° east, the date line lies 80° to the right. The two satellites are only
        // 0.3° apart across it, at 179.8° and, counted on, 180.1°.
        view.centreOn(0, 100 * kDeg);  // the date line near the right edge
        const ViewPoint p = view.project(10 * kDeg, -179.9 * kDeg);
        EXPECT_EQ(pickWorldMapSlot(view, tracked, p), 1) << w;
        // One pixel beyond the pick radius, on the side away from slot 0, so neither satellite is
        // in reach.
        EXPECT_EQ(pickWorldMapSlot(view, tracked, {p.x + kWorldMapPickRadius + 1, p.y}), -1) << w;
        const ViewPoint q = view.project(10 * kDeg, 179.8 * kDeg);
        // A pixel to the west leans away from slot 1, which leaves slot 0 the nearer of the two.
        EXPECT_EQ(pickWorldMapSlot(view, tracked, {q.x - 1, q.y}), 0) << w;
    }
}

TEST(WorldMapLogic, HoverTextNamesThePlaceWithDecimalPoints) {
    TrackSlot slot;
    std::strcpy(slot.sat.name, "ISS (ZARYA)");
    slot.sat.elements.noradId = 25544;
    EXPECT_EQ(worldMapHoverLines(slot), (std::vector<std::string>{"ISS (ZARYA)  #25544"}));  // no position yet
    slot.valid = true;
    // The longitude is given as 289.75°, past half a turn, and must read 70.25° W; likewise the
    // negative latitude turns into S. Angles of place are rounded to two decimals and the rest to
    // one, so 421.34 reads 421.3 and 34.66 reads 34.7.
    slot.subPoint = {-33.8675 * kDeg, 360.0 * kDeg - 70.25 * kDeg, 421.34};
    slot.look.elevation = 34.66 * kDeg;
    slot.look.azimuth = 259.87 * kDeg;
    EXPECT_EQ(worldMapHoverLines(slot),
              (std::vector<std::string>{"ISS (ZARYA)  #25544", "33.87\u00B0 S  70.25\u00B0 W", "Altitude 421.3 km",
                                        "Elevation 34.7\u00B0  Azimuth 259.9\u00B0"}));
}

}  // namespace
}  // namespace orbilo
