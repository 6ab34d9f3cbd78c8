// The pass plot's picture, and the dialog that shows it.
#include "ui/draw/draw_pass_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "ui/support/draw_test_app.h"
#include "engine/constants.h"
#include "engine/message_box.h"
#include "passes/pass_db.h"
#include "ui/support/shell_qt_app.h"
#include "store/sat_db.h"
#include "support/fake_system_services.h"
#include "ui/state/program_state.h"
#include "ui/dialogs/pass_plot_dlg.h"
#include "ui/draw/page_pictures.h"
#include "ui/draw/sky_grid.h"

namespace orbilo {
namespace {

// The plot covers the whole surface from (0, 0), so what skyProject returns for it can be used
// directly as surface pixel coordinates.
constexpr PixelRect kPlot{0, 0, kPassPlotWidth, kPassPlotHeight};
// Written without an alpha byte: pixels must be masked with 0xFFFFFF before they are compared with
// these two, or an opaque pixel would never match.
constexpr QRgb kBright = 0xFFFF00;
constexpr QRgb kDim = 0x808000;

// Scans the half-open rectangle after clipping it to the surface, so a box around a point near the
// edge needs no care from the caller. A rectangle wholly outside the surface gives false.
bool hasColour(const Surface& s, QRgb colour, const PixelRect& r) {
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, s.height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, s.width()); ++x)
            if ((s.pixel(x, y) & 0xFFFFFF) == colour) return true;
    return false;
}
// The extra 1 makes up for the exclusive right and bottom edges: d = 1 gives a 3x3 box with p in
// its middle, d = 24 one of 49x49.
PixelRect around(const PixelPoint& p, int d = 1) { return {p.x - d, p.y - d, p.x + d + 1, p.y + d + 1}; }

// A track rising in the north, culminating at 60 degrees and setting in the
// south through the east; sunlit under a dark sky except the dim samples.
PassPlotScene trackScene(std::initializer_list<int> dimSamples = {}) {
    PassPlotScene scene;
    scene.hasPass = true;
    // Elevation climbs in steps of 15 degrees and falls again while azimuth advances evenly:
    // sample 0 is at 0/0, sample 4 at 60/90 and sample 8 at 0/180 degrees (elevation/azimuth).
    for (int i = 0; i < 9; ++i) scene.track[i] = {{(i < 4 ? i : 8 - i) * 15 * kDegree, i * 22.5 * kDegree}, true};
    for (int i : dimSamples) scene.track[i].lit = false;
    return scene;
}
// Uses the scene's own orientation, so the expected pixel follows the track when a test rotates
// the plot.
PixelPoint projected(const PassPlotScene& s, int i) {
    return skyProject(kPlot, s.orientation, s.track[i].direction.elevation, s.track[i].direction.azimuth);
}

// A default scene has no pass, and the whole image is compared: one stray pixel of track, label or
// text would fail it.
TEST(PassPlotPicture, WithoutAPassOnlyTheGrid) {
    test::ensureQtApplication();
    Surface drawn(kPassPlotWidth, kPassPlotHeight), grid(kPassPlotWidth, kPassPlotHeight);
    drawPassPlot(drawn, PassPlotScene{});
    drawSkyGrid(grid, kPlot, SkyOrientation{});
    EXPECT_EQ(drawn.image(), grid.image());
}

TEST(PassPlotPicture, BrightSamplesOnTheHorizonCircleAndColoursChangingHalfway) {
    test::ensureQtApplication();
    Surface s(kPassPlotWidth, kPassPlotHeight);
    const PassPlotScene scene = trackScene({2});
    drawPassPlot(s, scene);
    // Samples 0 and 8 have elevation 0, so they must lie at the full sky radius from the centre
    // (116, 120); the tolerance of one pixel absorbs rounding to whole pixels.
    for (int i : {0, 8}) {
        const PixelPoint p = projected(scene, i);
        EXPECT_NEAR(std::hypot(p.x - 116, p.y - 120), skyRadius(kPlot), 1.0) << i;
        EXPECT_EQ(s.pixel(p.x, p.y) & 0xFFFFFF, kBright) << i;
    }
    // The leg from sample 1 (bright) to sample 2 (dim) changes at its midpoint.
    const PixelPoint a = projected(scene, 1), b = projected(scene, 2);
    const SkyDirection m = greatCirclePoint(scene.track[1].direction, scene.track[2].direction, 0.5);
    const PixelPoint pm = skyProject(kPlot, {}, m.elevation, m.azimuth);
    // The probes sit midway between each sample and the change of colour, so a 3x3 box there stays
    // clear of the other colour even if the change is a pixel or so off.
    const PixelPoint firstHalf{(a.x + pm.x) / 2, (a.y + pm.y) / 2}, secondHalf{(pm.x + b.x) / 2, (pm.y + b.y) / 2};
    EXPECT_TRUE(hasColour(s, kBright, around(firstHalf)));
    EXPECT_FALSE(hasColour(s, kDim, around(firstHalf)));
    EXPECT_TRUE(hasColour(s, kDim, around(secondHalf)));
    EXPECT_FALSE(hasColour(s, kBright, around(secondHalf)));
}

TEST(PassPlotPicture, LabelsGrowTowardsTheCentre) {
    test::ensureQtApplication();
    for (const double azimuth : {45.0, 135.0, 225.0, 315.0}) {
        PassPlotScene scene;
        scene.hasPass = true;
        // All nine samples share one lit point, so the track shrinks to a bright dot. The label is
        // unlit, which leaves it as the source of any dim pixel found below.
        for (auto& point : scene.track) point = {{80 * kDegree, 0}, true};  // a dot near the zenith
        const SkyDirection at{5 * kDegree, azimuth * kDegree};
        scene.labels.push_back({at, false, "12:34"});
        Surface s(kPassPlotWidth, kPassPlotHeight);
        drawPassPlot(s, scene);
        const PixelPoint p = skyProject(kPlot, {}, at.elevation, at.azimuth);
        // The sign points from the label's position back to the middle: a point right of the
        // centre gives -1, so its text must extend to the left.
        const int towardsX = p.x > kPlot.width() / 2 ? -1 : 1, towardsY = p.y > kPlot.height() / 2 ? -1 : 1;
        // A 40x14 box with one corner at the label's point, opening in the given direction:
        // box(-1, 1) spans p.x - 40 to p.x and p.y to p.y + 14.
        auto box = [&](int sx, int sy) {
            const int x0 = p.x + (sx < 0 ? -40 : 0), y0 = p.y + (sy < 0 ? -14 : 0);
            return PixelRect{x0, y0, x0 + 40, y0 + 14};
        };
        EXPECT_TRUE(hasColour(s, kDim, box(towardsX, towardsY))) << azimuth;
        EXPECT_FALSE(hasColour(s, kDim, box(-towardsX, towardsY))) << azimuth;
        EXPECT_FALSE(hasColour(s, kDim, box(towardsX, -towardsY))) << azimuth;
    }
}

// The labels at the rise, the culmination and the set lie beside the
// track: not one of its pixels is hidden under them.
TEST(PassPlotPicture, LabelsLeaveTheTrackInSight) {
    test::ensureQtApplication();
    for (const double rotation : {0.0, kHalfPi, kPi}) {
        SCOPED_TRACE(rotation);
        // With samples 0 and 1 dim, the rise label is dim and the other two are bright, so both
        // colours of text and track are covered.
        PassPlotScene scene = trackScene({0, 1});
        scene.orientation.rotation = rotation;
        Surface bare(kPassPlotWidth, kPassPlotHeight), labelled(kPassPlotWidth, kPassPlotHeight);
        // Must be drawn before the labels are added to the same scene: this picture tells which
        // pixels belong to the track.
        drawPassPlot(bare, scene);
        for (int i : {0, 4, 8}) scene.labels.push_back({scene.track[i].direction, scene.track[i].lit, "21:30"});
        drawPassPlot(labelled, scene);
        int track = 0, hidden = 0;
        for (int y = 0; y < kPassPlotHeight; ++y)
            for (int x = 0; x < kPassPlotWidth; ++x) {
                const QRgb colour = bare.pixel(x, y) & 0xFFFFFF;
                if (colour != kBright && colour != kDim) continue;
                ++track;
                // A track pixel counts as hidden as soon as its colour differs in the labelled
                // picture, whether text or a text background replaced it.
                hidden += (labelled.pixel(x, y) & 0xFFFFFF) != colour;
            }
        // Guards the next check, which would hold trivially if no track had been drawn.
        EXPECT_GT(track, 200);
        EXPECT_EQ(hidden, 0);
        // Every label is drawn: its text's colour near its sample.
        for (int i : {0, 4, 8}) EXPECT_TRUE(hasColour(labelled, scene.track[i].lit ? kBright : kDim, around(projected(scene, i), 24)));
    }
}

TEST(PassPlotPicture, TitleTextsAndSpriteOnlyForAKnownSatellite) {
    test::ensureQtApplication();
    Sprite sprite;
    const std::string assets = ORBILO_TEST_DATA_DIR "/../../assets/";
    ASSERT_TRUE(sprite.load(assets + "sprsat.bmp", assets + "sprsat_msk.bmp", 4));
    PassPlotScene scene = trackScene();
    scene.title = "NOAA 19 (26.11.10)";
    scene.elevationText = "El: 45\u00B000'";
    scene.azimuthText = "Az: 90\u00B000'";
    // The track covers azimuths 0 to 180 degrees; at 300 the patch around the sprite holds nothing
    // but grid until the sprite is drawn.
    scene.position = SkyDirection{30 * kDegree, 300 * kDegree};  // away from the track
    scene.sprite = &sprite;
    const PixelPoint p = skyProject(kPlot, {}, 30 * kDegree, 300 * kDegree);

    Surface without(kPassPlotWidth, kPassPlotHeight), with(kPassPlotWidth, kPassPlotHeight);
    drawPassPlot(without, scene);
    scene.hasSatellite = true;
    drawPassPlot(with, scene);
    // The title's strip at the top and the two text corners at the bottom. The same areas are
    // tested in both pictures, so the bright pixels can come only from setting hasSatellite.
    for (const PixelRect& area : {PixelRect{2, 2, 222, 22}, PixelRect{2, 220, 74, 236}, PixelRect{162, 220, 234, 236}}) {
        EXPECT_FALSE(hasColour(without, kBright, area));
        EXPECT_TRUE(hasColour(with, kBright, area));
    }
    // Without a satellite the 12x12 patch at the position must equal a freshly drawn plain grid,
    // even though position and sprite are already set in the scene.
    EXPECT_EQ(without.image().copy(p.x - 6, p.y - 6, 12, 12), [&] {
        Surface grid(kPassPlotWidth, kPassPlotHeight);
        drawSkyGrid(grid, kPlot, {});
        return grid.image().copy(p.x - 6, p.y - 6, 12, 12);
    }());
    EXPECT_NE(with.image().copy(p.x - 6, p.y - 6, 12, 12), without.image().copy(p.x - 6, p.y - 6, 12, 12));
}

// The dialog over a small pass list.
class PassPlotDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        // Records each request and answers at once with its default, so no real box waits for a
        // user and tests can inspect what was reported.
        setMessageBoxHandler([this](const MessageRequest& r) {
            messages.push_back(r);
            return r.defaultAnswer;
        });
        SatRecord sat;
        std::strcpy(sat.name, "NOAA 19");
        sat.elements.noradId = 33591;
        bool isNew = false;
        satellites.addOrReplace(sat, isNew, false);
        // Two passes of the same satellite that differ in shape as well as time: the first peaks
        // at 4 * 10 = 40 degrees, the second at 4 * 15 = 60 and turned by 90 in azimuth. Moving
        // between them therefore has to change the picture.
        for (int k = 0; k < 2; ++k) {
            PassRecord p;
            p.noradId = 33591;
            for (int i = 0; i < kPassSamples; ++i) {
                p.samples[i].time = 2461354.5 + k + i / 1440.0;
                p.samples[i].elevation = (i < 4 ? i : 8 - i) * (10 + 5 * k) * kDegree;
                p.samples[i].azimuth = (20 * i + 90 * k) * kDegree;
            }
            passes.insertSorted(p);
        }
    }
    // The handler captures this, so it must be removed before the fixture is destroyed.
    void TearDown() override { setMessageBoxHandler({}); }
    // Puts the pictures into the fake system's folder. Call it at most once per test and before
    // the dialog is initialised: copy_file fails with an exception if the target already exists.
    void copySprites() {
        for (const char* name : {"sprsat.bmp", "sprsat_msk.bmp"})
            std::filesystem::copy_file(std::string(ORBILO_TEST_DATA_DIR "/../../assets/") + name,
                                       system.folder() / name);
    }

    test::FakeSystemServices system;
    ProgramState state;
    // Handed to the dialog, which writes the turned angle back here; the arrow key test reads it
    // from this field.
    double skyRotation = 0.0;
    SatDB satellites;
    PassDB passes;
    std::vector<MessageRequest> messages;
};

TEST_F(PassPlotDialogTest, MissingSpritePicturesAreReportedAndThePlotStillOpens) {
    forgetPictureFailures();
    CPassPlotDlg dialog(nullptr, state, skyRotation, passes, satellites);
    dialog.onInitDialog();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Failed to load Satellite BMP");
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(dialog.spriteLoaded());
    EXPECT_TRUE(hasColour(dialog.surface(), kDim, kPlot));  // the track is there

    copySprites();
    CPassPlotDlg withSprites(nullptr, state, skyRotation, passes, satellites);
    withSprites.onInitDialog();
    // Still the one message from the first dialog: with the files in place the second adds none.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(withSprites.spriteLoaded());
}

// Key codes 37, 38, 39 and 40 are left, up, right and down. Pictures are compared only after
// tick(), which brings the surface up to date with the keys pressed before it.
TEST_F(PassPlotDialogTest, ArrowKeysTurnThePlotAndMoveThroughThePassesUpToTheEnds) {
    copySprites();
    CPassPlotDlg dialog(nullptr, state, skyRotation, passes, satellites);
    dialog.onInitDialog();
    const QImage first = dialog.surface().image();

    dialog.onHotKey(38);  // up on the first pass
    dialog.tick();
    EXPECT_EQ(passes.current(), 0);
    EXPECT_EQ(dialog.surface().image(), first);

    dialog.onHotKey(40);
    dialog.tick();
    EXPECT_EQ(passes.current(), 1);
    const QImage second = dialog.surface().image();
    EXPECT_NE(second, first);
    dialog.onHotKey(40);  // down on the last pass
    dialog.tick();
    EXPECT_EQ(passes.current(), 1);
    EXPECT_EQ(dialog.surface().image(), second);

    dialog.onHotKey(37);
    EXPECT_NEAR(skyRotation, kHalfPi, 1e-12);
    // Two steps back from a quarter turn pass through the start, and the angle wraps instead of
    // going negative: pi/2 - pi = -pi/2 becomes 3 pi/2.
    dialog.onHotKey(39);
    dialog.onHotKey(39);
    EXPECT_NEAR(skyRotation, 3 * kHalfPi, 1e-6);
    dialog.tick();
    EXPECT_NE(dialog.surface().image(), second);
}

TEST_F(PassPlotDialogTest, AnUnreadableCurrentPassShowsTheGridOnly) {
    copySprites();
    // The order matters: the index is set while the list still has two passes, then the list is
    // emptied beneath it.
    passes.setCurrent(1);
    passes.clear();  // current stays 1, outside the list
    CPassPlotDlg dialog(nullptr, state, skyRotation, passes, satellites);
    dialog.onInitDialog();
    Surface grid(kPassPlotWidth, kPassPlotHeight);
    // The default orientation matches the dialog's here, because skyRotation is still 0.
    drawSkyGrid(grid, kPlot, {});
    EXPECT_EQ(dialog.surface().image(), grid.image());
}

}  // namespace
}  // namespace orbilo
