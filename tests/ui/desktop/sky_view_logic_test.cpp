// The desktop sky plot's decisions without widgets: at the classic page's
// size every satellite, track and label lands exactly where the classic sky
// page puts it, in every orientation; at other sizes the plot is the largest
// square in the middle; the Sun and the Moon only when up; and clicks.
#include "ui/desktop/sky_view_logic.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/constants.h"
#include "engine/moon.h"
#include "engine/sun.h"
#include "tracking/day_night.h"
#include "ui/pages/sky_logic.h"
#include "ui/support/sample_over_greenwich.h"

namespace orbilo {
namespace {

// Builds desktop sky scenes from a sampled moment over Greenwich and checks them against the
// classic page's scene, against plain geometry and against the Sun and Moon directions computed
// directly. The helper makes the first tracked slot the current one, and each test then alters
// only the inputs it is about. A scene and a pick agree only if both get the same size and
// settings, because each derives the plot square from them. A test that changes the time must also
// recompute the observer for that time.
SkyViewInputs inputsOf(const test::SampleTracking& sample, const SkySettings& settings) {
    SkyViewInputs in;
    in.now = sample.time;
    in.observer = sample.observer;
    in.tracked = sample.tracked;
    in.current = 0;
    in.settings = settings;
    return in;
}

TEST(SkyViewLogic, PlacesEverythingWhereTheClassicSkyPageDoes) {
    const test::SampleTracking sample = test::sampleOverGreenwich();
    int shown = 0;
    // Four rotations, two mirrorings, two north references and two track choices make 32
    // combinations, each compared in full.
    for (const double rotation : {0.0, kHalfPi, kPi, 3 * kHalfPi})
        for (const bool invert : {false, true})
            for (const NorthRef north : {NorthRef::True, NorthRef::Magnetic})
                for (const bool currentOnly : {true, false}) {
                    SkySettings settings;
                    settings.orientation = {rotation, invert};
                    settings.north = north;
                    // With a declination of zero, true and magnetic north would coincide and the
                    // two north cases would test the same thing.
                    settings.declination = 0.035;
                    settings.trackCurrentOnly = currentOnly;
                    SCOPED_TRACE(testing::Message() << rotation << " " << invert << " " << int(north) << " " << currentOnly);

                    const SkyScene classic = composeSkyScene({sample.tracked, 0}, settings);
                    const SkyViewScene desktop = skyViewScene(kSkySurfaceSize, kSkySurfaceSize, inputsOf(sample, settings));
                    // The classic directions are projected into this rectangle below, so comparing
                    // points makes sense only if the desktop plot is the very same one.
                    ASSERT_EQ(desktop.plot, kSkyPlotInSurface);
                    EXPECT_EQ(desktop.orientation, classic.orientation);

                    // The classic scene keeps the current satellite apart from the others, while
                    // the desktop lists it last. Appending it last here lets the two lists be
                    // compared index by index.
                    std::vector<PixelPoint> classicPoints;
                    for (const SkySatMark& m : classic.sats)
                        classicPoints.push_back(skyProject(kSkyPlotInSurface, classic.orientation,
                                                           m.direction.elevation, m.direction.azimuth));
                    if (classic.currentSat)
                        classicPoints.push_back(skyProject(kSkyPlotInSurface, classic.orientation,
                                                           classic.currentSat->direction.elevation,
                                                           classic.currentSat->direction.azimuth));
                    // The loop below indexes both lists by the classic count, so a difference in
                    // length has to stop the test first.
                    ASSERT_EQ(desktop.satellites.size(), classicPoints.size());
                    for (size_t i = 0; i < classicPoints.size(); ++i) EXPECT_EQ(desktop.satellites[i].at, classicPoints[i]) << i;
                    shown += static_cast<int>(classicPoints.size());
                    if (classic.currentSat) {
                        EXPECT_TRUE(desktop.satellites.back().current);
                        EXPECT_EQ(desktop.satellites.back().name, "ISS (ZARYA)");
                    }

                    ASSERT_EQ(desktop.tracks.size(), classic.tracks.size());
                    for (size_t t = 0; t < classic.tracks.size(); ++t) {
                        ASSERT_EQ(desktop.tracks[t].size(), classic.tracks[t].size());
                        for (size_t v = 0; v < classic.tracks[t].size(); ++v) {
                            EXPECT_EQ(desktop.tracks[t][v].direction, classic.tracks[t][v].direction);
                            EXPECT_EQ(desktop.tracks[t][v].colour, classic.tracks[t][v].colour);
                        }
                    }
                    // Both must hold labels before the comparisons below look inside them.
                    ASSERT_TRUE(desktop.labels && classic.labels);
                    EXPECT_EQ(desktop.labels->name, classic.labels->name);
                    EXPECT_EQ(desktop.labels->elevation, classic.labels->elevation);
                    EXPECT_EQ(desktop.labels->azimuth, classic.labels->azimuth);
                }
    // Guards against passing on nothing: had no satellite been up in any combination, the point
    // comparisons above would have had no points to compare.
    EXPECT_GT(shown, 0);  // the space station is up during its pass
}

TEST(SkyViewLogic, ThePlotIsTheLargestSquareInTheMiddle) {
    struct Case {
        int w, h;
        PixelRect plot;
    };
    // The rectangles are left, top, right, bottom. At 600 by 400 the side is 400 and the spare 200
    // is halved, giving 100 to 500 across. A width of 0 gives an empty square that still sits in
    // the middle, at height 25.
    for (const Case& c : {Case{600, 400, {100, 0, 500, 400}}, Case{300, 900, {0, 300, 300, 600}},
                          Case{224, 224, {0, 0, 224, 224}}, Case{0, 50, {0, 25, 0, 25}}}) {
        EXPECT_EQ(skyViewPlot(c.w, c.h), c.plot) << c.w << "x" << c.h;
    }
    // A satellite at 45° lies halfway between the zenith and the horizon.
    const test::SampleTracking sample = test::sampleOverGreenwich();
    // A copy, so the elevation and azimuth can be set freely without touching the sample.
    TrackSlot slot = *sample.tracked[0];
    slot.look.elevation = kPi / 4;
    slot.look.azimuth = 0.0;
    const TrackSlot* one[] = {&slot};
    SkyViewInputs in = inputsOf(sample, SkySettings{});
    in.tracked = one;
    const SkyViewScene scene = skyViewScene(600, 400, in);
    ASSERT_EQ(scene.satellites.size(), 1u);
    EXPECT_EQ(scene.satellites[0].at.x, 300);
    // 45° is half of the 90° from horizon to zenith, so the mark lies half a radius from the
    // centre at 200. With north up, azimuth 0 points to smaller y.
    EXPECT_NEAR(scene.satellites[0].at.y, 200 - skyRadius(scene.plot) / 2, 1);  // distances are truncated
}

TEST(SkyViewLogic, TheSunAndTheMoonOnlyWhenUp) {
    const test::SampleTracking sample = test::sampleOverGreenwich();
    // At Greenwich both day and night last longer than six hours all year round, so four times a
    // quarter of a day apart catch the Sun both up and down.
    for (const JulianDate t : {sample.time, sample.time + 0.5, sample.time + 0.25, sample.time + 0.75}) {
        SkyViewInputs in = inputsOf(sample, SkySettings{});
        in.now = t;
        // The Earth has turned since the sample, so the observer's place in space must be computed
        // again, or the elevations would belong to the old time.
        observerEci(in.observer, t);
        const SkyViewScene scene = skyViewScene(400, 400, in);
        EXPECT_EQ(scene.sun.has_value(), lookAnglesTo(in.observer, sunPosition(t)).elevation > 0) << t;
        EXPECT_EQ(scene.moon.has_value(), lookAnglesTo(in.observer, moonPosition(t)).elevation > 0) << t;
    }
    SkyViewInputs noon = inputsOf(sample, SkySettings{});
    noon.now = 2461355.0;  // 12:00 UTC: the Sun stands in the south at Greenwich
    observerEci(noon.observer, noon.now);
    const SkyViewScene scene = skyViewScene(400, 400, noon);
    ASSERT_TRUE(scene.sun.has_value());
    EXPECT_GT(scene.sun->y, 200);  // below the centre: south is down with north up
}

TEST(SkyViewLogic, AClickPicksTheNearestSatelliteOnThePlot) {
    const test::SampleTracking sample = test::sampleOverGreenwich();
    const SkySettings settings;
    const SkyViewScene scene = skyViewScene(600, 400, inputsOf(sample, settings));
    ASSERT_FALSE(scene.satellites.empty());
    // The current satellite, slot 0, is drawn last. Picking returns the slot's index in the
    // tracked list, not its position in the scene.
    const PixelPoint iss = scene.satellites.back().at;
    EXPECT_EQ(pickSkyViewSlot(600, 400, sample.tracked, settings, {iss.x + 3.5, iss.y - 2.0}), 0);
    // The 17 is 10 across plus 7 down, not the straight line of about 12.2; by the same sum the
    // click before is 5.5 away and hits.
    EXPECT_EQ(pickSkyViewSlot(600, 400, sample.tracked, settings, {iss.x + 10.0, iss.y + 7.0}), -1);  // 17 away
    // The plot spans 100 to 500 across at this size, so 50 falls outside it.
    EXPECT_EQ(pickSkyViewSlot(600, 400, sample.tracked, settings, {50.0, 200.0}), -1);  // beside the plot

    // A satellite below the horizon is picked at its place on the horizon circle.
    int below = -1;
    // Keeps the last slot more than 0.3 radians, about 17°, below the horizon, which is clearly
    // down and not a borderline case.
    for (int k = 0; k < static_cast<int>(sample.tracked.size()); ++k)
        if (sample.tracked[k]->look.elevation < -0.3) below = k;
    ASSERT_GE(below, 0);
    const PixelRect plot = skyViewPlot(600, 400);
    const PixelPoint onHorizon = skyProject(plot, settings.orientation, 0.0, sample.tracked[below]->look.azimuth);
    EXPECT_EQ(pickSkyViewSlot(600, 400, sample.tracked, settings, {double(onHorizon.x), double(onHorizon.y)}), below);
}

}  // namespace
}  // namespace orbilo
