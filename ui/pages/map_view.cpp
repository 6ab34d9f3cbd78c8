/*
 * Runs the map page: its tick advances tracking, recentres the map and decides whether to repaint.
 * Zoom and panel buttons change shared view settings and ask for a redraw, while stepping and
 * tapping go to the frame's tracker; none of these handlers paints by itself. A redraw turns the
 * tracked slots into a MapScene, which drawMap() paints into the strip surface, and the tab
 * control copies that surface when it repaints. onInitDialog() has to run before the first tick,
 * since it creates the tab control and both surfaces.
 */
#include "ui/pages/map_view.h"

#include <QPainter>

#include <functional>

#include "tracking/tracking_engine.h"
#include "ui/draw/page_pictures.h"
#include "ui/draw/map_button_pictures.h"
#include "ui/pages/tracked_slots.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/tab_control.h"
#include "ui/shell/commands.h"
#include "ui/shell/main_frame.h"

namespace orbilo {

namespace {

void addPicture(QWidget* page, const QImage& picture, int id, int x, int y) {
    // The label has the same 12 by 12 dialog units as the buttons. The picture keeps its own size
    // and is centred in it.
    QLabel* label = addLabel(page, QString(), dluRect(x, y, 12, 12), id);
    label->setPixmap(QPixmap::fromImage(picture));
    label->setAlignment(Qt::AlignCenter);
}

}  // namespace

CMapView::CMapView(CMainFrame& frame) : CPageDlg(frame, {PageId::Map, kDialogId, kMenuMap, kHelpMap, kPrefsTabMap}) {}

void CMapView::onInitDialog() {
    CPageDlg::onInitDialog();
    tabs_ = addViewTabs(true);
    tabs_->setFocusPolicy(Qt::NoFocus);
    // The strip copies the tab control's size, so the tabs must exist first. Filling it gives a
    // paint that comes before the first redraw a plain background.
    strip_ = Surface(tabs_->width(), tabs_->height());
    strip_.fillWindowBackground({0, 0, strip_.width(), strip_.height()});
    // The painter reads strip_ each time it runs, so a redraw need not install it again.
    tabs_->setBodyPainter([this](QPainter& painter) { painter.drawImage(0, 0, strip_.image()); });
    // MapLogic::scene() sets its view to these same dimensions, so scene coordinates match this
    // surface pixel for pixel.
    map_ = Surface(kMapViewWidth, kMapViewHeight);

    CMainFrame& f = frame();
    struct Button {
        int id;
        const char* text;
        int y;
        std::function<void()> press;
    };
    // Zoom and panel mode show at the next tick; stepping moves the engine's
    // current satellite, which it computes at once.
    const Button buttons[] = {
        {kIdZoomIn, "+", 20, [this, &f] { f.view().mapZoom = zoomedIn(f.view().mapZoom); logic_.requestRedraw(); }},
        {kIdZoomOut, "-", 44,
         [this, &f] { f.view().mapZoom = zoomedOut(f.view().mapZoom); logic_.requestRedraw(); }},
        {kIdPrevious, "^", 69, [&f] { f.tracker().stepPrevious(f.trackingInputs()); }},
        {kIdNext, "v", 93, [&f] { f.tracker().stepNext(f.trackingInputs()); }},
        {kIdInfoMode, "\u00bb", 125,
         [this, &f] { f.prefs().setMapInfo(nextInfoMode(f.prefs().mapInfo())); logic_.requestRedraw(); }},
    };
    for (const Button& b : buttons) {
        PushButton* button = addPushButton(this, b.id, QString::fromUtf8(b.text), dluRect(144, b.y, 12, 12));
        // The connection keeps its own copy of the handler, so the local button table may go away.
        // Passing the page as context ends the connection when the page is destroyed.
        connect(button, &QPushButton::clicked, this, b.press);
    }
    addPicture(this, magnifierPicture(), kBitmapMagnifier, 144, 33);
    addPicture(this, satellitePicture(), kBitmapSatellite, 144, 82);

    loadPictures();
    addClockButtons();
    showClock(true);
}

// Each picture that cannot be read is reported once, here; the page goes
// on without it.
void CMapView::loadPictures() {
    loadMapPictures(frame().dataFolder(), pictures_, showPictureFailure);
}

void CMapView::tick(uint32_t) {
    // One reading of the inputs serves both the tracker and the clock, so they agree on the time.
    // Following comes after the tracker's tick, so that a redraw is centred on the newest
    // position.
    const TrackingInputs in = frame().trackingInputs();
    frame().tracker().tick(in);
    const TrackingEngine& engine = frame().tracker().engine();
    logic_.follow(engine.slotAt(engine.currentSlotIndex()));
    showClock(in.now, false);
    if (logic_.takeDraw(engine.computedThisTick())) redraw(engine);
}

void CMapView::redraw(const TrackingEngine& engine) {
    // The map inputs hold a span over this vector, so it must live until the scene is built.
    const std::vector<const TrackSlot*> tracked = trackedSlots(engine);
    const MapZoom zoom = frame().view().mapZoom;
    // Without a loaded picture the width passed on is 0, and mapInputsFrom() falls back to 400 or
    // 1000 by zoom, which keeps the projection usable.
    const Surface& image = pictures_.maps[mapImageIndex(zoom)];
    drawMap(strip_, map_, pictures_,
            logic_.scene(mapInputsFrom(tracked, engine.currentSlotIndex(), frame().prefs(),
                                       frame().observer().location.place, zoom, image.isNull() ? 0 : image.width())));
    tabs_->update();
}

void CMapView::onHotKey(int key) {
    SelectionTracker& tracker = frame().tracker();
    switch (mapKeyAction(key)) {
        case MapKeyAction::StepPrevious: tracker.stepPrevious(frame().trackingInputs()); break;
        case MapKeyAction::StepNext: tracker.stepNext(frame().trackingInputs()); break;
        case MapKeyAction::None: break;
    }
}

void CMapView::onTabTap(uint32_t, int x, int y) {
    SelectionTracker& tracker = frame().tracker();
    // The tap is measured in the view of the last redraw, which is the map the user sees. A result
    // of -1 leaves the selection alone.
    const int slot = logic_.pickSlot(trackedSlots(tracker.engine()), x, y);
    if (slot >= 0) tracker.selectSlot(static_cast<int16_t>(slot), frame().trackingInputs());
}

}  // namespace orbilo
