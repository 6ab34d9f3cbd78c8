#include "ui/pages/sky_view.h"

#include <QPainter>
#include <vector>

#include "store/declination.h"
#include "tracking/tracking_engine.h"
#include "ui/draw/draw_sky.h"
#include "ui/draw/page_pictures.h"
#include "ui/platform/arrow_hot_keys.h"
#include "ui/platform/tab_control.h"
#include "ui/shell/commands.h"
#include "ui/shell/main_frame.h"

namespace orbilo {

CSkyView::CSkyView(CMainFrame& frame) : CPageDlg(frame, {PageId::Sky, kDialogId, kMenuSky, kHelpSky, kPrefsTabSky}) {}

void CSkyView::onInitDialog() {
    CPageDlg::onInitDialog();
    tabStrip_ = addViewTabs(true);
    tabStrip_->setFocusPolicy(Qt::NoFocus);
    tabStrip_->setBodyPainter([this](QPainter& painter) {
        painter.drawImage(kSkyTapPlot.left, kSkyTapPlot.top, skySurface_.image());
    });
    addClockButtons();

    spriteLoaded_ = loadSatelliteSprite(frame().dataFolder(), satSprite_, showPictureFailure);
    showClock(true);
}

SkySettings CSkyView::readSettings() {
    refreshDeclination(false);
    return skySettingsFrom(frame().prefs(), frame().observer());
}

void CSkyView::tick(uint32_t) {
    TrackingEngine& engine = trackingEngine();
    engine.tick();
    showClock(false);
    if (!logic_.takeDraw(engine.computedThisTick())) return;
    redraw();
}

void CSkyView::redraw() {
    const TrackingEngine& engine = trackingEngine();
    const std::vector<const TrackSlot*> trackSlots = trackedSlots(engine);
    SkyScene scene = composeSkyScene({trackSlots, engine.currentSlotIndex()}, readSettings());
    if (spriteLoaded_) scene.sprite = &satSprite_;
    drawSky(skySurface_, scene);
    if (tabStrip_) tabStrip_->update();
}

void CSkyView::onHotKey(int key) {
    double& rotation = frame().observer().skyRotation;
    switch (key) {
        case kKeyLeft: rotation = logic_.turnLeft(rotation); break;
        case kKeyRight: rotation = logic_.turnRight(rotation); break;
        case kKeyUp: trackingEngine().stepPrevious(); break;
        case kKeyDown: trackingEngine().stepNext(); break;
        default: break;
    }
}

void CSkyView::onTabTap(uint32_t, int x, int y) {
    TrackingEngine& engine = trackingEngine();
    const std::vector<const TrackSlot*> trackSlots = trackedSlots(engine);
    const int winner = pickSkySlot({trackSlots, engine.currentSlotIndex()}, readSettings(), x, y);
    if (winner >= 0) engine.selectSlot(static_cast<int16_t>(winner));
}

}  // namespace orbilo
