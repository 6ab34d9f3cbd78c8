// The sky page on the real frame and tracking engine: when it draws, its
// quarter turns and steps, taps, magnetic north, an empty tracked set and a
// missing satellite picture.
#include "ui/pages/sky_view.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/angles.h"
#include "engine/constants.h"
#include "engine/message_box.h"
#include "ui/support/shell_qt_app.h"
#include "store/element_import.h"
#include "store/prefs.h"
#include "store/sat_db.h"
#include "support/fake_system_services.h"
#include "tracking/tracking_engine.h"
#include "ui/draw/page_pictures.h"
#include "ui/draw/sky_grid.h"
#include "ui/pages/page_factory.h"
#include "ui/platform/arrow_hot_keys.h"
#include "ui/platform/controls.h"
#include "ui/platform/tab_control.h"
#include "ui/shell/main_frame.h"
#include "ui/support/shell_test_support.h"

namespace orbilo {
namespace {

std::filesystem::path asset(const std::string& name) {
    return std::filesystem::path(ORBILO_TEST_DATA_DIR) / ".." / ".." / "assets" / name;
}

class SkyViewTest : public testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        system.setLocal(2026, 11, 10, 19, 56, 0);
        setMessageBoxHandler([this](const MessageRequest& r) {
            messages.push_back(r);
            return r.defaultAnswer;
        });
    }
    void TearDown() override {
        frame.reset();
        test::runDeferredDeletes();
        setMessageBoxHandler({});
    }

    void seed(bool withSatellites, bool withSprite, const Prefs& prefs) {
        if (withSatellites) {
            // At 19:56 UTC on 10 November 2026 the space station is up over
            // Greenwich and most of the others are below the horizon.
            SatDB db;
            ASSERT_TRUE(importElementFile(db, asset("sample.tle").string(), {}).opened);
            db.save();
        }
        if (withSprite)
            for (const char* name : {"sprsat.bmp", "sprsat_msk.bmp"})
                std::filesystem::copy_file(asset(name), system.folder() / name);
        Prefs p = prefs;
        ASSERT_TRUE(p.save());
    }

    static Prefs trackingAll() {
        Prefs p;
        p.trackedSats = kMaxTrackedSats;
        p.calcInterval = 1;
        p.skyTrackCurrentOnly = 0;
        return p;
    }

    // Starts the frame on the sky page with the tracked set built.
    CSkyView& showSky() {
        test::startClassicWindow(state, frame, createProgramPage);
        frame->show();
        frame->switchPage(PageId::Sky);
        test::runDeferredDeletes();
        frame->rebuildTrackedSet();
        return page();
    }
    CSkyView& page() { return *dynamic_cast<CSkyView*>(frame->curPage()); }
    TabControl& tabStrip() { return *findControl<TabControl>(frame->curPage(), kIdTabStrip); }

    // One timer event, the given time after the last one.
    void tick(uint32_t ms = 100) {
        system.advanceMs(ms);
        frame->onTimer(CMainFrame::kTimerId);
    }
    // Long enough for every tracked satellite to have a position.
    void settle() {
        for (int i = 0; i < 80; ++i) tick();
    }
    std::string currentName() {
        const TrackingEngine& engine = frame->tracker().engine();
        return engine.slotAt(engine.currentSlotIndex())->sat.name;
    }

    test::FakeSystemServices system;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<CMainFrame> frame;
    std::vector<MessageRequest> messages;
};

TEST_F(SkyViewTest, EachQuarterTurnRedrawsAtOnceAndFourComeBack) {
    seed(true, true, trackingAll());
    CSkyView& sky = showSky();
    settle();
    ASSERT_GE(frame->tracker().engine().trackedCount(), 3);
    const QImage start = sky.skySurface().image();

    // No time passes from here on: nothing is due, so only the turns draw.
    for (int press = 1; press <= 4; ++press) {
        SCOPED_TRACE(press);
        sky.onHotKey(kKeyLeft);
        EXPECT_TRUE(sky.redrawPending());
        tick(0);
        EXPECT_FALSE(frame->tracker().engine().computedThisTick());
        EXPECT_FALSE(sky.redrawPending());
        EXPECT_EQ(sky.skySurface().image() == start, press == 4);
    }
    sky.onHotKey(kKeyRight);
    tick(0);
    EXPECT_NE(sky.skySurface().image(), start);
    EXPECT_NEAR(frame->view().skyRotation, 3 * kHalfPi, 1e-6);
}

TEST_F(SkyViewTest, UpAndDownStepThroughTheSelectedSatellites) {
    seed(true, true, trackingAll());
    CSkyView& sky = showSky();
    settle();
    const std::string first = currentName();
    sky.onHotKey(kKeyDown);
    settle();
    EXPECT_NE(currentName(), first);
    sky.onHotKey(kKeyUp);
    settle();
    EXPECT_EQ(currentName(), first);
}

// Taps are placed where the plot shows the satellite, with the page's
// orientation and north; a satellite below the horizon sits on the circle.
class SkyTapTest : public SkyViewTest {
protected:
    // A tracked satellite other than the current one, below the horizon.
    int belowHorizonSlot() {
        const TrackingEngine& engine = frame->tracker().engine();
        for (int16_t k = 0; k < engine.trackedCount(); ++k)
            if (k != engine.currentSlotIndex() && engine.slotAt(k)->valid && engine.slotAt(k)->look.elevation < 0)
                return k;
        return -1;
    }
    QPoint placeOf(int k, double azimuthShift) {
        const TrackSlot& s = *frame->tracker().engine().slotAt(static_cast<int16_t>(k));
        const SkyOrientation orientation{frame->view().skyRotation, frame->prefs().skyInvertEW != 0};
        const PixelPoint p =
            skyProject(kSkyTapPlot, orientation, s.look.elevation, wrapAngle(s.look.azimuth - azimuthShift));
        return {p.x, p.y};
    }
};

TEST_F(SkyTapTest, TapOnTheHorizonPlaceOfASatelliteBelowItMakesItCurrent) {
    Prefs p = trackingAll();
    p.skyInvertEW = 1;
    seed(true, true, p);
    CSkyView& sky = showSky();
    sky.onHotKey(kKeyRight);
    settle();
    const std::string first = currentName();
    const int k = belowHorizonSlot();
    ASSERT_GE(k, 0);
    const std::string name = frame->tracker().engine().slotAt(static_cast<int16_t>(k))->sat.name;

    test::tapAt(&tabStrip(), {3, 3});  // the plot's corner: nothing there
    settle();
    EXPECT_EQ(currentName(), first);
    test::tapAt(&tabStrip(), placeOf(k, 0.0));
    settle();
    EXPECT_EQ(currentName(), name);
}

TEST_F(SkyTapTest, MagneticNorthPlotsAzimuthsLessTheDeclination) {
    Prefs p = trackingAll();
    p.northRef = 1;
    seed(true, true, p);
    showSky();
    // A made-up declination, fresh enough for the page to keep it.
    const double declination = 60 * kDegree;
    frame->state().declination = {declination, frame->state().now()};
    settle();
    const std::string first = currentName();
    const int k = belowHorizonSlot();
    ASSERT_GE(k, 0);
    const std::string name = frame->tracker().engine().slotAt(static_cast<int16_t>(k))->sat.name;

    test::tapAt(&tabStrip(), placeOf(k, 0.0));  // where true north would put it
    settle();
    EXPECT_EQ(currentName(), first);
    test::tapAt(&tabStrip(), placeOf(k, declination));
    settle();
    EXPECT_EQ(currentName(), name);
}

TEST_F(SkyViewTest, WithoutTrackedSatellitesThePlotIsTheGridOnly) {
    seed(false, true, trackingAll());
    CSkyView& sky = showSky();
    tick();
    ASSERT_EQ(frame->tracker().engine().trackedCount(), 0);
    Surface grid(kSkySurfaceSize, kSkySurfaceSize);
    drawSkyGrid(grid, kSkyPlotInSurface, {});
    EXPECT_EQ(sky.skySurface().image(), grid.image());
    EXPECT_TRUE(messages.empty());
}

TEST_F(SkyViewTest, MissingSatellitePictureIsReportedOnceAndThePageGoesOn) {
    forgetPictureFailures();
    seed(true, false, trackingAll());
    CSkyView& sky = showSky();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages[0].text, "Failed to load Satellite BMP");
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
    settle();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(sky.skySurface().pixel(5, 100), qRgb(0, 0, 128));  // drawn: the plot
}

}  // namespace
}  // namespace orbilo
