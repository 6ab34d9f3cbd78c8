// The sky picture: tracks split at great-circle midpoints, halves below the
// horizon left out, sprites where the plot puts them, and the label boxes.
#include "ui/draw/draw_sky.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/support/bmp_writer.h"
#include "ui/support/draw_test_app.h"
#include "engine/constants.h"
#include "ui/draw/sky_grid.h"
#include "ui/draw/sprite.h"

namespace orbilo {
namespace {

// Checks the sky plot at two levels: the geometry of split tracks as plain values, and finished
// pictures by their pixels. Picture tests fill a SkyScene, draw it on a new surface, then compare
// single pixels or the whole image with a bare grid. Expected positions come from the same
// projection the plot uses, or from the horizon circle's centre 112 and radius 95. Sprite tests
// first write a small bitmap and mask to disk and load them.
constexpr double kDeg = kDegree;
constexpr PaletteColour kYellow{255, 255, 0};
constexpr PaletteColour kOlive{128, 128, 0};
const QRgb kNavy = qRgb(0, 0, 128);

// Elevation comes first, then azimuth, both in degrees; swapped arguments would still compile.
SkyDirection dir(double elevationDeg, double azimuthDeg) { return {elevationDeg * kDeg, azimuthDeg * kDeg}; }

// qRgb sets the alpha to 255, so the result can be compared directly with a surface's pixel.
QRgb rgb(const PaletteColour& c) { return qRgb(c.red, c.green, c.blue); }

// The grid's letters and the labels need the application's fonts.
Surface gridOnly(const SkyOrientation& orientation = {}) {
    test::ensureQtApplication();
    Surface s(kSkySurfaceSize, kSkySurfaceSize);
    drawSkyGrid(s, kSkyPlotInSurface, orientation);
    return s;
}

Surface drawn(const SkyScene& scene) {
    test::ensureQtApplication();
    Surface s(kSkySurfaceSize, kSkySurfaceSize);
    drawSky(s, scene);
    return s;
}

// Whether the colour lies within one pixel of p (lines are drawn to whole pixels).
bool colourNear(const Surface& s, PixelPoint p, QRgb colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (s.pixel(p.x + dx, p.y + dy) == colour) return true;
    return false;
}

// The orientation must match the scene's own, or the pixel looked up is not where the picture put
// the direction.
PixelPoint at(const SkyDirection& d, const SkyOrientation& orientation = {}) {
    return skyProject(kSkyPlotInSurface, orientation, d.elevation, d.azimuth);
}

PixelPoint lerp(PixelPoint a, PixelPoint b, double f) {
    return {static_cast<int>(std::lround(a.x + f * (b.x - a.x))), static_cast<int>(std::lround(a.y + f * (b.y - a.y)))};
}

TEST(SkyTrackSplit, EachLegChangesColourAtItsGreatCircleMidpoint) {
    // Three points make two legs and so four halves. Each half takes the colour of the track point
    // it touches, so the yellow-to-olive change falls at the first leg's midpoint.
    const TrackVertex track[] = {{dir(20, 10), kYellow}, {dir(40, 80), kOlive}, {dir(30, 150), kOlive}};
    const auto halves = splitTrackAtMidpoints(track, HorizonClip::SkipHidden);
    // Fatal on a wrong count, because the lines below index into the result.
    ASSERT_EQ(halves.size(), 4u);
    const SkyDirection m = greatCirclePoint(track[0].direction, track[1].direction, 0.5);
    EXPECT_EQ(halves[0].colour, kYellow);
    EXPECT_EQ(halves[1].colour, kOlive);
    EXPECT_DOUBLE_EQ(halves[0].to.azimuth, m.azimuth);
    EXPECT_DOUBLE_EQ(halves[1].from.elevation, m.elevation);
    EXPECT_DOUBLE_EQ(halves[1].to.azimuth, track[1].direction.azimuth);
    EXPECT_DOUBLE_EQ(halves[2].from.azimuth, track[1].direction.azimuth);
}

TEST(SkyTrackSplit, HalvesBelowTheHorizonAreLeftOut) {
    // A half stays if either of its ends is above the horizon. From -20 to 4 degrees the midpoint
    // lies near -8, so the first half goes and the second stays. From -4 to 20 it lies near +8, so
    // both stay.
    const struct {
        const char* name;
        SkyDirection a, b;
        HorizonClip clip;
        size_t halves;
    } cases[] = {
        {"above", dir(10, 0), dir(20, 30), HorizonClip::SkipHidden, 2},
        {"both ends below", dir(-10, 0), dir(-2, 30), HorizonClip::SkipHidden, 0},
        {"rising, midpoint above", dir(-4, 0), dir(20, 30), HorizonClip::SkipHidden, 2},
        {"rising, midpoint still below", dir(-20, 0), dir(4, 30), HorizonClip::SkipHidden, 1},
        {"ends on the horizon do not count", dir(0, 0), dir(0, 30), HorizonClip::SkipHidden, 0},
        {"without clipping", dir(-10, 0), dir(-2, 30), HorizonClip::None, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TrackVertex track[] = {{c.a, kYellow}, {c.b, kOlive}};
        EXPECT_EQ(splitTrackAtMidpoints(track, c.clip).size(), c.halves);
    }
}

TEST(SkyPicture, EmptySceneIsTheGridOnly) {
    // Differs from the default orientation, so a picture that ignored the scene's orientation
    // would not match.
    SkyOrientation turned{kHalfPi, true};
    SkyScene scene;
    scene.orientation = turned;
    EXPECT_EQ(drawn(scene).image(), gridOnly(turned).image());
}

TEST(SkyPicture, TrackColourChangesAtTheMidpointOfALegIntoShadow) {
    SkyScene scene;
    // Both ends are at 30 degrees, but the great circle between them climbs to about 49 at its
    // midpoint. The drawn track therefore bends at m, and each half is sampled along its own
    // straight line.
    const SkyDirection lit = dir(30, 0), dark = dir(30, 120);
    scene.tracks.push_back({{lit, kYellow}, {dark, kOlive}});
    const Surface s = drawn(scene);
    const PixelPoint a = at(lit), b = at(dark), m = at(greatCirclePoint(lit, dark, 0.5));
    // Stays clear of the midpoint itself, where the other colour may lie within the one-pixel
    // tolerance and fail the negative checks.
    for (double f : {0.2, 0.5, 0.8}) {
        EXPECT_TRUE(colourNear(s, lerp(a, m, f), rgb(kYellow))) << f;
        EXPECT_FALSE(colourNear(s, lerp(a, m, f), rgb(kOlive))) << f;
        EXPECT_TRUE(colourNear(s, lerp(m, b, f), rgb(kOlive))) << f;
        EXPECT_FALSE(colourNear(s, lerp(m, b, f), rgb(kYellow))) << f;
    }
}

TEST(SkyPicture, LegsBelowTheHorizonAreNotDrawnARisingOneEndsOnTheCircle) {
    SkyScene hidden;
    hidden.tracks.push_back({{dir(-10, 170), kYellow}, {dir(-3, 190), kYellow}});
    EXPECT_EQ(drawn(hidden).image(), gridOnly().image());

    SkyScene rising;
    // Both ends lie due south, so the leg runs straight down column 112. Its midpoint, at 17
    // degrees, is up, which keeps the lower half although that starts at -6.
    rising.tracks.push_back({{dir(-6, 180), kYellow}, {dir(40, 180), kYellow}});
    const Surface s = drawn(rising);
    const int cx = 112, horizonY = 112 + 95;
    EXPECT_EQ(s.pixel(cx, horizonY), rgb(kYellow));  // the low end, on the horizon circle
    EXPECT_EQ(s.pixel(cx, horizonY - 20), rgb(kYellow));
    EXPECT_EQ(s.pixel(cx, at(dir(40, 180)).y), rgb(kYellow));
    // Starts two pixels out, at row 209, leaving one row of slack beyond the circle at 207.
    for (int y = horizonY + 2; y < kSkySurfaceSize; ++y) EXPECT_NE(s.pixel(cx, y), rgb(kYellow)) << y;
}

// A sprite of four 3 x 3 frames, each one solid colour.
class SkySpriteTest : public testing::Test {
protected:
    // Red tells the frames apart: 40, 90, 140 and 190 for frames 0 to 3.
    static QRgb frameColour(int frame) { return qRgb(40 + 50 * frame, 200, 10 * frame); }
    void SetUp() override {
        test::ensureQtApplication();
        test::BmpFile picture;
        picture.width = 12;
        picture.height = 3;
        // Columns 0 to 2 belong to frame 0 and 9 to 11 to frame 3; the bitmap takes the colour
        // without its alpha byte.
        picture.pixel = [](int x, int) { return frameColour(x / 3) & 0xFFFFFFu; };
        test::BmpFile mask;
        mask.width = 12;
        mask.height = 3;
        mask.bitCount = 1;
        mask.table = {0x000000, 0xFFFFFF};
        ASSERT_TRUE(test::writeFile(folder.file("s.bmp"), test::bmpBytes(picture)));
        ASSERT_TRUE(test::writeFile(folder.file("m.bmp"), test::bmpBytes(mask)));
        // Both files must be on disk by now; the 12-pixel width divided into 4 frames gives 3
        // pixels each.
        ASSERT_TRUE(sprite.load(folder.file("s.bmp"), folder.file("m.bmp"), 4));
    }
    test::TempFolder folder;
    Sprite sprite;
};

TEST_F(SkySpriteTest, SatelliteDueEastSitsLeftOfTheCentreOrRightWhenMirrored) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        SkyScene scene;
        scene.orientation.invertEW = mirrored;
        scene.sprite = &sprite;
        // A hair above the horizon, so the satellite counts as up yet sits at the circle's edge.
        scene.sats.push_back({dir(0.01, 90), 3});
        const Surface s = drawn(scene);
        const int x = mirrored ? 112 + 95 : 112 - 95;
        EXPECT_EQ(s.pixel(x, 112), frameColour(3));
        // 224 - x is the mirror column, swapping 17 and 207, so a sprite drawn on both sides would
        // fail.
        EXPECT_NE(s.pixel(224 - x, 112), frameColour(3));
    }
}

TEST_F(SkySpriteTest, LabelBoxesCoverOtherSatellitesButNotTheCurrentOne) {
    // Just above the north horizon: the 3 x 3 sprite at (112, 18) reaches
    // into the name box's last row, 17.
    const SkyDirection north = dir(0.01, 0);
    ASSERT_EQ(at(north), (PixelPoint{112, 18}));
    SkyScene scene;
    scene.sprite = &sprite;
    scene.sats.push_back({north, 2});
    scene.labels = SkyLabelTexts{"", "", ""};
    // The boxes are painted after the ordinary satellites, so navy replaces frame 2 here.
    EXPECT_EQ(drawn(scene).pixel(112, 17), kNavy);
    // The current satellite is painted after the boxes, so its frame 1 shows on the same pixel.
    scene.currentSat = SkySatMark{north, 1};
    EXPECT_EQ(drawn(scene).pixel(112, 17), frameColour(1));
    // Without a sprite even the current satellite leaves no mark, while the boxes are still drawn.
    scene.sprite = nullptr;  // the picture did not load
    EXPECT_EQ(drawn(scene).pixel(112, 17), kNavy);
}

TEST(SkyPicture, LabelsAreYellowOnNavyInTheirBoxes) {
    SkyScene scene;
    scene.labels = SkyLabelTexts{"ISS (ZARYA)", "Alt:-12\u00B005'", "Az:359\u00B059'"};
    const Surface s = drawn(scene);
    // Counts yellow pixels and those neither yellow nor navy. Box edges are half-open, and the
    // right one is cut to the surface so that no pixel outside it is read.
    const auto yellowIn = [&](const PixelRect& box) {
        int yellow = 0, other = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < std::min(box.right, kSkySurfaceSize); ++x) {
                if (s.pixel(x, y) == qRgb(255, 255, 0)) ++yellow;
                else if (s.pixel(x, y) != kNavy) ++other;
            }
        return std::pair{yellow, other};
    };
    for (const PixelRect& box : {kSkyNameBox, kSkyElevationBox, kSkyAzimuthBox}) {
        const auto [yellow, other] = yellowIn(box);
        EXPECT_GT(yellow, 20) << box.left << "," << box.top;
        // Zero also rules out blended edge pixels: the letters must be pure yellow on pure navy.
        EXPECT_EQ(other, 0) << box.left << "," << box.top;  // the grid is covered
    }
    // The name is centred: as much of it left of the middle as right.
    int left = 0, right = 0;
    for (int y = kSkyNameBox.top; y < kSkyNameBox.bottom; ++y)
        for (int x = kSkyNameBox.left; x < kSkyNameBox.right; ++x)
            if (s.pixel(x, y) == qRgb(255, 255, 0)) (x < 112 ? left : right)++;
    // The tolerance is a fifth of all yellow pixels, since letters differ in weight: 60 against 40
    // passes, 61 against 39 does not.
    EXPECT_NEAR(left, right, (left + right) / 5);
}

}  // namespace
}  // namespace orbilo
