// What the pass plot and the pass details show of a stored pass.
#include "ui/dialogs/pass_plot_logic.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/angles.h"
#include "engine/constants.h"
#include "engine/time_base.h"

namespace orbilo {
namespace {

// Checks what the pass plot and the pass details table derive from a stored pass, without drawing
// anything. One sample pass of nine points, a minute apart, feeds both. The plot tests set a time,
// a zone and a north reference, and look at the resulting track, labels, title and interpolated
// position. The last test checks the table's title, rounding and lighting letters.
const JulianDate kStart = julianFromCalendar(10 + (10 * 60 + 56 + 54 / 60.0) / 1440.0, 11, 2026);  // 10:56:54 UTC
constexpr double kMinute = 1.0 / 1440;
const char* const kNoPosition[] = {"El: --\u00B0--'", "Az:---\u00B0--'"};

// A pass rising in the north, culminating at 60 degrees in the east and
// setting in the south; in sunlight under a dark sky from sample 3 on.
PassRecord samplePass() {
    // Azimuths run from 10 to 170 degrees in steps of 20, so sample 4 is the culmination, at
    // azimuth 90 and elevation 60.
    PassRecord p;
    p.noradId = 33591;
    const double elevations[] = {0, 10, 25, 45, 60, 45, 25, 10, 0};
    for (int i = 0; i < kPassSamples; ++i) {
        PassSample& s = p.samples[i];
        s.time = kStart + i * kMinute;
        s.elevation = elevations[i] * kDegree;
        s.azimuth = (10 + 20 * i) * kDegree;
        s.daylight = 0;
        s.sunlit = i >= 3 ? 1 : 0;
    }
    return p;
}

SatRecord satellite() {
    SatRecord r;
    std::strcpy(r.name, "NOAA 19");
    r.elements.noradId = 33591;
    return r;
}

class PassPlotSceneTest : public ::testing::Test {
protected:
    // Hands over pointers to the fixture's own pass and satellite, so a test can change a sample
    // and simply call again. Other inputs, such as the zone, keep their values from call to call.
    PassPlotScene scene(JulianDate now, NorthReference north = {}) {
        in.pass = &pass;
        in.satellite = &sat;
        in.now = now;
        in.north = north;
        return passPlotScene(in);
    }
    PassRecord pass = samplePass();
    SatRecord sat = satellite();
    PassPlotInputs in;
};

TEST_F(PassPlotSceneTest, OutsideThePassNoPositionButTrackAndLabels) {
    // The first and the last sample's own times count as outside. A position exists only strictly
    // between them.
    for (const JulianDate t : {kStart - kMinute, kStart, kStart + 8 * kMinute, kStart + 9 * kMinute}) {
        const PassPlotScene s = scene(t);
        EXPECT_TRUE(s.hasPass);
        EXPECT_TRUE(s.hasSatellite);
        EXPECT_EQ(s.elevationText, kNoPosition[0]) << t - kStart;
        EXPECT_EQ(s.azimuthText, kNoPosition[1]);
        EXPECT_FALSE(s.position);
        EXPECT_EQ(s.labels.size(), 3u);
    }
}

TEST_F(PassPlotSceneTest, InsideThePassThePositionLiesOnTheGreatCircleBetweenSamples) {
    const PassPlotScene half = scene(kStart + 2.5 * kMinute);
    ASSERT_TRUE(half.position);
    // Time 2.5 lies halfway between samples 2 and 3. The point on the great circle is not the
    // plain average of the angles: its elevation is a little above 35 degrees.
    const SkyDirection expected =
        greatCirclePoint({25 * kDegree, 50 * kDegree}, {45 * kDegree, 70 * kDegree}, 0.5);
    EXPECT_NEAR(half.position->elevation, expected.elevation, 1e-12);
    EXPECT_NEAR(half.position->azimuth, expected.azimuth, 1e-12);
    EXPECT_EQ(half.elevationText, "El: " + formatAngle(expected.elevation));
    EXPECT_EQ(half.azimuthText, "Az: " + formatAngle(expected.azimuth));
    EXPECT_EQ(half.spriteFrame, 0);  // from f = 0.5 on, the later sample's sunlight

    // At fraction 0.4 the nearer sample is 2, which is in shadow, so the frame is 1. At 0.5 sample
    // 3 takes over and the frame is 0.
    const PassPlotScene before = scene(kStart + 2.4 * kMinute);
    EXPECT_EQ(before.spriteFrame, 1);  // still sample 2's shadow
    // On a sample's time the position is that sample.
    const PassPlotScene onSample = scene(kStart + 4 * kMinute);
    ASSERT_TRUE(onSample.position);
    EXPECT_NEAR(onSample.position->elevation, 60 * kDegree, 1e-9);
    EXPECT_EQ(onSample.elevationText, "El: 60\u00B000'");
}

TEST_F(PassPlotSceneTest, TrackColoursAndLabels) {
    pass.samples[8].daylight = 1;  // sunlit, but in a bright sky: dim
    const PassPlotScene s = scene(kStart);
    // A track point is lit only if the satellite is sunlit and the sky is dark, which holds for
    // samples 3 to 7 here.
    for (int i = 0; i < kPassSamples; ++i) EXPECT_EQ(s.track[i].lit, i >= 3 && i < 8) << i;
    ASSERT_EQ(s.labels.size(), 3u);
    // The labels belong to samples 0, 4 and 8. Their times are 10:56:54, 11:00:54 and 11:04:54,
    // and each rounds up to the next minute.
    EXPECT_EQ(s.labels[0].text, "10:57");  // minutes rounded
    EXPECT_EQ(s.labels[1].text, "11:01");
    EXPECT_EQ(s.labels[2].text, "11:05");
    EXPECT_FALSE(s.labels[0].lit);
    EXPECT_TRUE(s.labels[1].lit);
    EXPECT_FALSE(s.labels[2].lit);
    EXPECT_EQ(s.title, "NOAA 19 (26.11.10)");
    // 10:56:54 plus 14 hours is 00:56:54 on the 11th, so both the date in the title and the label
    // times must use the display zone.
    in.zoneHours = 14;  // the next day in the display zone
    EXPECT_EQ(scene(kStart).title, "NOAA 19 (26.11.11)");
    EXPECT_EQ(scene(kStart).labels[0].text, "00:57");
}

TEST_F(PassPlotSceneTest, NoLabelAtSampleFourUnlessItIsTheCulmination) {
    const struct {
        double e3, e4, e5;
        // Sample 4 is labelled if neither neighbour is higher. Equal neighbours do not take the
        // label away, as the 50, 50, 50 case shows.
        bool labelled;
    } cases[] = {{45, 60, 45, true}, {60, 50, 45, false}, {45, 50, 60, false}, {50, 50, 50, true}};
    for (const auto& c : cases) {
        pass.samples[3].elevation = c.e3 * kDegree;
        pass.samples[4].elevation = c.e4 * kDegree;
        pass.samples[5].elevation = c.e5 * kDegree;
        const PassPlotScene s = scene(kStart);
        EXPECT_EQ(s.labels.size(), c.labelled ? 3u : 2u) << c.e3 << " " << c.e4 << " " << c.e5;
        EXPECT_EQ(s.labels.back().text, "11:05");
    }
}

TEST_F(PassPlotSceneTest, MagneticNorthTakesTheDeclinationOffEveryAzimuth) {
    const double declination = 15 * kDegree;
    const JulianDate t = kStart + 2.5 * kMinute;
    const PassPlotScene trueNorth = scene(t);
    const PassPlotScene magnetic = scene(t, {NorthRef::Magnetic, declination});
    // The declination is subtracted and the result wrapped into a full turn: 10 minus 15 gives -5,
    // shown as 355.
    for (int i = 0; i < kPassSamples; ++i)
        EXPECT_NEAR(magnetic.track[i].direction.azimuth, wrapAngle(pass.samples[i].azimuth - declination), 1e-12);
    // Sample 0 at 10 degrees wraps round to 355 (with the engine's short 2 pi).
    EXPECT_NEAR(magnetic.track[0].direction.azimuth, 355 * kDegree, 1e-6);
    EXPECT_NEAR(magnetic.labels[1].direction.azimuth, 75 * kDegree, 1e-9);  // sample 4
    ASSERT_TRUE(magnetic.position);
    // Turning the whole pass about the vertical does not change its shape, so it makes no
    // difference whether the declination is taken off before or after interpolation.
    EXPECT_NEAR(magnetic.position->azimuth, wrapAngle(trueNorth.position->azimuth - declination), 1e-9);
    EXPECT_EQ(magnetic.azimuthText, "Az: " + formatAngle(magnetic.position->azimuth));
    EXPECT_NE(magnetic.azimuthText, trueNorth.azimuthText);
    EXPECT_EQ(magnetic.elevationText, trueNorth.elevationText);
    // True north leaves the stored azimuths alone, declination or not.
    EXPECT_EQ(scene(t, {NorthRef::True, declination}).track[2].direction.azimuth, pass.samples[2].azimuth);
}

TEST_F(PassPlotSceneTest, UnknownSatelliteOrUnreadablePass) {
    // The time lies inside the pass, yet no position or placeholder text appears without a
    // satellite. The track labels need only the pass.
    in.satellite = nullptr;
    in.pass = &pass;
    in.now = kStart + 3 * kMinute;
    const PassPlotScene orphan = passPlotScene(in);
    EXPECT_TRUE(orphan.hasPass);
    EXPECT_EQ(orphan.labels.size(), 3u);
    EXPECT_FALSE(orphan.hasSatellite);
    EXPECT_TRUE(orphan.title.empty());
    EXPECT_TRUE(orphan.elevationText.empty());
    EXPECT_FALSE(orphan.position);

    in.pass = nullptr;
    const PassPlotScene none = passPlotScene(in);
    EXPECT_FALSE(none.hasPass);
    EXPECT_TRUE(none.labels.empty());
}

TEST(PassDetails, TitleRowsAndLighting) {
    PassRecord p = samplePass();
    p.samples[1].elevation = 10.2 * kDegree;
    p.samples[2].azimuth = 100.3 * kDegree;
    p.samples[0].daylight = 1;  // D whatever the sunlight
    p.samples[0].sunlit = 1;
    const SatRecord sat = satellite();
    // Half a degree is added before rounding, so 100.3 becomes 100.8 and shows as 101. With 10
    // degrees of declination it is 90.3, then 90.8, and shows as 91.
    const PassDetails d = passDetails(p, &sat, 0, {});
    EXPECT_EQ(d.title, "NOAA 19 (33591)");
    // The table gives month, day and seconds, so its times are not rounded to the minute as on the
    // plot.
    EXPECT_EQ(d.rows[0].time, "11.10 10:56:54");
    EXPECT_EQ(d.rows[1].time, "11.10 10:57:54");
    EXPECT_EQ(d.rows[1].elevation, "11");  // 10.2 + 0.5, rounded
    EXPECT_EQ(d.rows[2].elevation, "25");  // 25 degrees, a hair less once converted, stays 25
    EXPECT_EQ(d.rows[2].azimuth, "101");
    // D stands for a bright sky and wins over the sunlight. In a dark sky a sunlit satellite gives
    // V and one in shadow gives N.
    const char lighting[] = "DNNVVVVVV";
    for (int i = 0; i < kPassSamples; ++i) EXPECT_EQ(d.rows[i].lighting, lighting[i]) << i;

    const PassDetails magnetic = passDetails(p, &sat, 0, {NorthRef::Magnetic, 10 * kDegree});
    EXPECT_EQ(magnetic.rows[2].azimuth, "91");
    EXPECT_EQ(magnetic.rows[1].elevation, "11");

    EXPECT_TRUE(passDetails(p, nullptr, 0, {}).title.empty());
}

}  // namespace
}  // namespace orbilo
