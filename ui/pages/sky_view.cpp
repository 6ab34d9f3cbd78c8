/*
 * Connects the sky plot to the frame. Each tick advances the tracker, updates the clock buttons
 * and, when SkyLogic says so, composes a scene and paints it into skySurface_, which the tab
 * strip's body painter copies to the screen. Left and right keys change the rotation kept in the
 * frame's view, while up and down keys and taps change the tracker's selection.
 */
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
    // The painter copies the finished surface at the same offset that pickSkySlot tests taps
    // against, so picture and taps stay aligned.
    tabStrip_->setBodyPainter([this](QPainter& painter) {
        painter.drawImage(kSkyTapPlot.left, kSkyTapPlot.top, skySurface_.image());
    });
    addClockButtons();

    // When loading fails the page still works: redraw then leaves the scene's sprite unset.
    spriteLoaded_ = loadSatelliteSprite(frame().dataFolder(), satSprite_, showPictureFailure);
    showClock(true);
}

SkySettings CSkyView::settingsAt(JulianDate now) {
    const double declination = frame().state().declination.refresh(frame().observer().location.place, now, false);
    return skySettingsFrom(frame().prefs(), frame().view().skyRotation, declination);
}

void CSkyView::tick(uint32_t) {
    const TrackingInputs in = frame().trackingInputs();
    frame().tracker().tick(in);
    showClock(in.now, false);
    // Asked after the tracker's tick, so that a computation made in this tick is drawn in it.
    // takeDraw clears the pending redraw, so a true answer must be followed by a redraw.
    if (!logic_.takeDraw(frame().tracker().engine().computedThisTick())) return;
    redraw(in.now);
}

void CSkyView::redraw(JulianDate now) {
    const TrackingEngine& engine = frame().tracker().engine();
    // This vector has to outlive the call below, because SkyTracked holds just a span over it.
    const std::vector<const TrackSlot*> trackSlots = trackedSlots(engine);
    SkyScene scene = composeSkyScene({trackSlots, engine.currentSlotIndex()}, settingsAt(now));
    if (spriteLoaded_) scene.sprite = &satSprite_;
    drawSky(skySurface_, scene);
    // tabStrip_ is null until onInitDialog has run; the surface is drawn even then.
    if (tabStrip_) tabStrip_->update();
}

void CSkyView::onHotKey(int key) {
    double& rotation = frame().view().skyRotation;
    switch (key) {
        // The stored rotation changes at once, but the picture follows at the next tick through
        // the pending redraw.
        case kKeyLeft: rotation = logic_.turnLeft(rotation); break;
        case kKeyRight: rotation = logic_.turnRight(rotation); break;
        case kKeyUp: frame().tracker().stepPrevious(frame().trackingInputs()); break;
        case kKeyDown: frame().tracker().stepNext(frame().trackingInputs()); break;
        default: break;
    }
}

void CSkyView::onTabTap(uint32_t, int x, int y) {
    const TrackingInputs in = frame().trackingInputs();
    SelectionTracker& tracker = frame().tracker();
    const std::vector<const TrackSlot*> trackSlots = trackedSlots(tracker.engine());
    // Uses the same slot list and settings as a redraw, and the position found in that list is
    // passed on as the slot number.
    const int winner = pickSkySlot({trackSlots, tracker.engine().currentSlotIndex()}, settingsAt(in.now), x, y);
    if (winner >= 0) tracker.selectSlot(static_cast<int16_t>(winner), in);
}

}  // namespace orbilo
