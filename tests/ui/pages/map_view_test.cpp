// The map page in the running frame, on the fake clock: it redraws only on
// the ticks the tracking engine computes, its buttons, arrow keys and taps,
// and the pictures it cannot load.
#include "ui/pages/map_view.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>

#include "engine/sun.h"
#include "ui/support/prefs_dlg_support.h"
#include "ui/support/shell_qt_app.h"
#include "store/element_import.h"
#include "store/sat_db.h"
#include "support/fake_system_services.h"
#include "tracking/tracking_engine.h"
#include "ui/draw/page_pictures.h"
#include "ui/platform/controls.h"
#include "ui/platform/tab_control.h"
#include "ui/pages/page_factory.h"
#include "ui/shell/main_frame.h"
#include "ui/support/shell_test_support.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

// The assets folder is found from the test data folder, two levels up, so the tests load the same
// pictures as the program.
const fs::path kAssets = fs::path(ORBILO_TEST_DATA_DIR) / ".." / ".." / "assets";
const char* const kPictures[] = {"map400.bmp",     "map1000.bmp", "spreye.bmp",
                                 "spreye_msk.bmp", "sprsat.bmp",  "sprsat_msk.bmp"};

// QImage::copy makes a picture of its own, so a part taken before a tick can be compared with the
// strip after it.
QImage part(const Surface& s, const PixelRect& r) { return s.image().copy(r.left, r.top, r.width(), r.height()); }

// Runs the whole frame with a fake clock. A test calls showMap() first, because page(), strip(),
// tick() and click() all need the frame it creates; time then moves just through tick().
class MapPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        system.setLocal(2026, 11, 10, 18, 0, 0);
    }
    void TearDown() override {
        // Destroy the frame while the services and the state still exist, then run the deletions
        // that Qt has put off, so that no widget is left for the next test.
        frame.reset();
        test::runDeferredDeletes();
    }

    // The frame with the sample satellites, trackedSats of them tracked, on
    // the map page, with the pictures in the data folder except `missing`.
    void showMap(int trackedSats, const std::vector<std::string>& missing = {}) {
        for (const char* name : kPictures) {
            // copy_file fails if the target exists, and a test may call showMap more than once.
            // Removing first also makes sure that a picture named in missing is really absent.
            fs::remove(system.folder() / name);
            if (std::find(missing.begin(), missing.end(), name) == missing.end())
                fs::copy_file(kAssets / name, system.folder() / name);
        }
        test::startClassicWindow(state, frame, createProgramPage);
        frame->show();
        ASSERT_TRUE(importElementFile(*frame->satDb(), ORBILO_TEST_DATA_DIR "/sample.tle", nullptr).opened);
        frame->prefs().trackedSats = trackedSats;
        // The new satellites and the new trackedSats take effect when the tracked set is rebuilt,
        // so this comes after both.
        frame->rebuildTrackedSet();
        // Drop whatever was reported during start-up and import; from here on the list holds the
        // messages of the map page.
        messages.shown.clear();
        frame->switchPage(PageId::Map);
        test::runDeferredDeletes();
        ASSERT_NE(page(), nullptr);
    }

    // Null while another kind of page is shown. Ask for it again after switching pages instead of
    // keeping the pointer.
    CMapView* page() const { return dynamic_cast<CMapView*>(frame->curPage()); }
    const Surface& strip() const { return page()->stripSurface(); }
    // The clock moves before the timer handler is called, so the handler sees the new time. It is
    // called directly, with no waiting for a real timer.
    void tick(uint32_t ms) {
        system.advanceMs(ms);
        frame->onTimer(CMainFrame::kTimerId);
    }
    void click(int id) {
        auto* button = findControl<QPushButton>(page(), id);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    std::string currentName() const {
        const TrackingEngine& engine = frame->tracker().engine();
        // Needs a current satellite, since the slot pointer is used without a check.
        return engine.slotAt(engine.currentSlotIndex())->sat.name;
    }

    // Members are destroyed in reverse order: the frame goes before the state it was started with,
    // and both go before the fake services.
    test::FakeSystemServices system;
    test::RecordedMessages messages;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MapPageTest, RedrawsOnComputedTicksAndAtTheNextTickAfterAZoom) {
    showMap(1);
    tick(100);  // the first tick after a rebuild computes
    EXPECT_EQ(page()->logic().view().imageWidth, 400);
    const QImage drawn = strip().image().copy();
    tick(100);  // not due, nothing changed: nothing is drawn
    EXPECT_EQ(strip().image(), drawn);

    // The second press must change nothing, as the large map is already chosen.
    click(CMapView::kIdZoomIn);
    click(CMapView::kIdZoomIn);
    EXPECT_EQ(frame->view().mapZoom, MapZoom::Close);
    tick(100);  // not due, yet the zoom shows at once
    EXPECT_EQ(page()->logic().view().imageWidth, 1000);
    EXPECT_NE(part(strip(), kMapRect), drawn.copy(2, 2, kMapViewWidth, kMapViewHeight));

    click(CMapView::kIdZoomOut);
    click(CMapView::kIdZoomOut);
    EXPECT_EQ(frame->view().mapZoom, MapZoom::WholeWorld);
    tick(100);
    EXPECT_EQ(page()->logic().view().imageWidth, 400);
    // The picture can match the first one pixel for pixel because no computation falls due in
    // between and the satellite has not moved.
    EXPECT_EQ(part(strip(), kMapRect), drawn.copy(2, 2, kMapViewWidth, kMapViewHeight));
}

TEST_F(MapPageTest, DrawsTheCurrentSatelliteWhereTheProjectionPutsItWithTheFootprintRound) {
    showMap(1);
    tick(100);
    const TrackSlot& slot = *frame->tracker().engine().slotAt(0);
    ASSERT_TRUE(slot.valid);
    ASSERT_EQ(slot.footprintCount, kFootprintPoints);
    const MapPixel at = projectToMap(page()->logic().view(), slot.subPoint.latitudeRad, slot.subPoint.longitudeRad,
                                     kMapViewWidth / 2, Placement::nearest);
    EXPECT_EQ(at.column, kMapViewWidth / 2);  // the map follows it

    Sprite sprite;
    ASSERT_TRUE(sprite.load((kAssets / "sprsat.bmp").string(), (kAssets / "sprsat_msk.bmp").string(), 4));
    // The sprite picture holds four frames side by side, so the symbol code times the frame width
    // is the left edge of the right one. The sprite is centred on the satellite, which is why the
    // middle pixel of that frame must appear at the projected place.
    const int frameLeft = satSymbolCode(slot.sunlit, 1) * sprite.frameWidth();
    EXPECT_EQ(strip().pixel(kMapRect.left + at.column, kMapRect.top + at.row),
              sprite.image().pixel(frameLeft + sprite.frameWidth() / 2, sprite.height() / 2));

    // Yellow beside the satellite's sprite: the footprint.
    const PixelPoint centre{kMapRect.left + at.column, kMapRect.top + at.row};
    // Counts pure yellow in the given rows of the map. The square of 6 pixels to each side of the
    // satellite is skipped, so that colours of the sprite itself are not counted.
    auto footprintPixels = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = kMapRect.left; x < kMapRect.right; ++x)
                if (std::abs(x - centre.x) > 6 || std::abs(y - centre.y) > 6)
                    n += strip().pixel(x, y) == qRgb(255, 255, 0);
        return n;
    };
    // A single row through the satellite cuts the outline twice, once on each side.
    EXPECT_GE(footprintPixels(centre.y, centre.y + 1), 2) << "its sides, left and right of the satellite";
    EXPECT_GT(footprintPixels(kMapRect.top, kMapRect.bottom), 100);

    frame->prefs().mapFootprint = 0;
    // Long enough for a computed tick, at which the map is drawn again without the outline.
    tick(2100);
    EXPECT_EQ(footprintPixels(kMapRect.top, kMapRect.bottom), 0);
}

TEST_F(MapPageTest, PanelModeButtonSwitchesRowTwoAtTheNextTickAndBack) {
    showMap(1);
    frame->state().setTime(0.0, frame->state().now());  // frozen: every computation gives the same texts
    tick(100);
    const QImage subPoint = part(strip(), kMapPanelRow2);
    const QImage name = part(strip(), kMapPanelRow1);

    click(CMapView::kIdInfoMode);
    EXPECT_EQ(frame->prefs().mapInfoMode, 1);
    EXPECT_EQ(part(strip(), kMapPanelRow2), subPoint) << "drawn at the tick, not in the press";
    tick(100);  // not due
    EXPECT_NE(part(strip(), kMapPanelRow2), subPoint);
    EXPECT_EQ(part(strip(), kMapPanelRow1), name);

    click(CMapView::kIdInfoMode);
    EXPECT_EQ(frame->prefs().mapInfoMode, 0);
    tick(100);
    EXPECT_EQ(part(strip(), kMapPanelRow2), subPoint);
}

TEST_F(MapPageTest, TappingASatelliteMakesItCurrentTappingElsewhereDoesNothing) {
    showMap(3);
    // The current slot is computed on every other tick and the rest take turns in between, so four
    // ticks are needed before all three slots have a position that can be tapped.
    for (const uint32_t ms : {100u, 1000u, 1000u, 1000u}) tick(ms);  // current, slot 1, current, slot 2
    const TrackingEngine& engine = frame->tracker().engine();
    auto* tabs = findControl<TabControl>(page(), kIdTabStrip);
    ASSERT_NE(tabs, nullptr);

    const std::string before = currentName();
    test::tapAt(tabs, QPoint(220, 100));  // beside the map
    // This tap is inside the map, in its lower left corner, with no satellite within reach.
    test::tapAt(tabs, QPoint(kMapRect.left + 1, kMapRect.bottom - 2));
    EXPECT_EQ(currentName(), before);

    int target = -1;
    MapPixel at;
    // Takes the first slot other than the current one that has a position inside the view. The
    // loop ends as soon as target is set, before at is overwritten, so at still belongs to the
    // target when it is tapped below.
    for (int16_t i = 0; i < engine.trackedCount() && target < 0; ++i) {
        const TrackSlot& slot = *engine.slotAt(i);
        at = projectToMap(page()->logic().view(), slot.subPoint.latitudeRad, slot.subPoint.longitudeRad,
                          kMapViewWidth / 2, Placement::nearest);
        if (i != engine.currentSlotIndex() && slot.valid && at.column >= 0 && at.column < kMapViewWidth &&
            at.row >= 0 && at.row < kMapViewHeight)
            target = i;
    }
    ASSERT_GE(target, 0) << "no other satellite in view";
    const std::string tapped = engine.slotAt(static_cast<int16_t>(target))->sat.name;
    // Adding the corner of kMapRect turns view pixels into the tab-strip pixels that the tap is
    // measured in.
    test::tapAt(tabs, QPoint(kMapRect.left + at.column, kMapRect.top + at.row));
    EXPECT_EQ(currentName(), tapped);
    // The tap changes the satellite but must not lead away from the map page.
    EXPECT_EQ(tabs->currentIndex(), static_cast<int>(PageId::Map));
}

TEST_F(MapPageTest, StepButtonsAndArrowKeysMoveThroughTheSelectedSatellites) {
    showMap(3);
    tick(100);
    const std::string first = currentName();
    click(CMapView::kIdNext);
    const std::string second = currentName();
    EXPECT_NE(second, first);
    click(CMapView::kIdPrevious);
    EXPECT_EQ(currentName(), first);
    // Key codes go straight to the page: 40 and 38 act like the Next and Previous buttons, while
    // 37 and 39 leave the satellite as it is.
    page()->onHotKey(40);
    EXPECT_EQ(currentName(), second);
    page()->onHotKey(37);
    page()->onHotKey(39);
    EXPECT_EQ(currentName(), second);
    page()->onHotKey(38);
    EXPECT_EQ(currentName(), first);
}

TEST_F(MapPageTest, PicturesThatCannotBeLoadedAreReportedOnceAndTheMapStillRuns) {
    struct Case {
        std::vector<std::string> missing;
        std::vector<std::string> reported;
    };
    // The two maps are reported separately, so missing both gives the same text twice. A sprite
    // and its mask count as one picture, and missing either gives one message. The order is map,
    // observer, satellite.
    const Case cases[] = {
        {{}, {}},
        {{"map1000.bmp"}, {"Failed to load Map BMP"}},
        {{"map400.bmp", "map1000.bmp"}, {"Failed to load Map BMP", "Failed to load Map BMP"}},
        {{"spreye_msk.bmp"}, {"Failed to load Observer BMP"}},
        {{"sprsat.bmp"}, {"Failed to load Satellite BMP"}},
        {{"map400.bmp", "spreye.bmp", "sprsat_msk.bmp"},
         {"Failed to load Map BMP", "Failed to load Observer BMP", "Failed to load Satellite BMP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported.empty() ? "all there" : c.missing[0]);
        forgetPictureFailures();  // each case is a run of its own
        showMap(1, c.missing);
        // Three ticks, the later two far enough apart to compute again, give the page several
        // chances to repeat a message, yet each failure may appear just once.
        for (const uint32_t ms : {100u, 2100u, 2100u}) tick(ms);
        std::vector<std::string> texts;
        for (const MessageRequest& m : messages.shown) {
            texts.push_back(m.text);
            EXPECT_EQ(m.caption, "Error");
            EXPECT_EQ(m.icon, MessageIcon::Error);
        }
        EXPECT_EQ(texts, c.reported);
        // Tracking has to go on even when there is no picture to draw on.
        EXPECT_TRUE(frame->tracker().engine().slotAt(0)->valid);

        // Shown again in the same run, the page says nothing more.
        messages.shown.clear();
        // Leaving the page and coming back must not report again, so the record of failures has to
        // outlast the visit. It is cleared by forgetPictureFailures() at the start of each case.
        frame->switchPage(PageId::Sky);
        frame->switchPage(PageId::Map);
        test::runDeferredDeletes();
        EXPECT_TRUE(messages.shown.empty());
        // Close this frame completely before the next case starts a new one on the same fake
        // services.
        frame.reset();
        test::runDeferredDeletes();
    }
}

// A data folder without pictures takes those beside the program, as the
// build tree keeps them.
TEST_F(MapPageTest, PicturesMissingFromTheDataFolderComeFromBesideTheProgram) {
    forgetPictureFailures();
    const fs::path program = system.folder() / "bin";
    fs::create_directories(program);
    for (const char* name : kPictures) fs::copy_file(kAssets / name, program / name);
    // Set before showMap opens the page, so that the second place to look is known when the
    // pictures are loaded.
    system.setProgramFolder(program.string());
    // Naming all the pictures as missing leaves none in the data folder, so whatever is drawn must
    // come from the program folder.
    showMap(1, {std::begin(kPictures), std::end(kPictures)});
    tick(100);
    EXPECT_TRUE(messages.shown.empty());
    // The map, not the black of a missing one.
    int black = 0;
    // Samples one row, 40 pixels below the top of the map. Some black is allowed, since the map or
    // something drawn on it may contain it; a missing map would make nearly the whole row black.
    for (int x = kMapRect.left; x < kMapRect.right; ++x) black += strip().pixel(x, kMapRect.top + 40) == qRgb(0, 0, 0);
    EXPECT_LT(black, kMapViewWidth / 2);
}

}  // namespace
}  // namespace orbilo
