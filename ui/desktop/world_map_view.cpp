/*
 * Shows the world map and turns mouse and keys into zoom, pan and selection. A call to showAt
 * stores the time, refreshes the catalogue positions if they are wanted, follows the current
 * satellite if asked and requests a paint; the paint then builds a fresh scene from the program
 * state, the options and view_. Wheel, drag and keys change view_ directly and request a paint of
 * their own. dragFrom_ is set while the left button is held, and dragged_ tells a drag from a
 * click at release.
 */
#include "ui/desktop/world_map_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "engine/system_services.h"
#include "store/data_folder.h"
#include "ui/desktop/desktop_satellites.h"
#include "ui/desktop/world_map_logic.h"
#include "ui/state/program_state.h"

namespace orbilo {

namespace {
constexpr double kWheelStep = 1.25;      // zoom per notch of the wheel
constexpr double kDragThreshold = 4.0;   // pixels before a press becomes a drag
constexpr double kKeyPanPixels = 60.0;

bool darkPalette(const QWidget& w) { return w.palette().color(QPalette::Window).lightness() < 128; }

// A missing land file gives empty outlines, and the map is then made without land.
LandOutlines loadLand() {
    const std::optional<std::string> path =
        locateResource(systemServices().dataFolder(), systemServices().programFolder(), "land.bin");
    if (!path) return {};
    LandRead read = loadLandOutlines(*path);
    return std::move(read.land);
}
}  // namespace

CWorldMapView::CWorldMapView(CDesktopWindow& window, DesktopSatellites& satellites)
    : window_(window), satellites_(satellites), land_(loadLand()) {
    setObjectName("worldMap");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(240, 120);
    // Qt no longer clears the background, so each paint has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The cache is given a pointer to land_, which is declared before it and so outlives it.
    cache_ = std::make_unique<WorldMapCache>(land_.empty() ? nullptr : &land_);
    // Just a flag is dropped here; the list is read again at the next showAt that wants the whole
    // database.
    connect(&window_.state(), &ProgramState::satellitesChanged, this, [this] { catalogueLoaded_ = false; });
}

void CWorldMapView::showAt(JulianDate now) {
    now_ = now;
    const DesktopViewOptions& o = window_.viewOptions();
    if (o.wholeDatabase && !window_.state().isShutDown()) {
        if (!catalogueLoaded_) {
            catalogue_.setSatellites(window_.state().satDb());
            catalogueLoaded_ = true;
            // Zero lies far from any present Julian date, so the positions are computed at once
            // for the new list.
            catalogueTime_ = 0.0;
        }
        // Every second of program time, and at once after a jump.
        if (std::fabs(now - catalogueTime_) >= DesktopSatellites::kStep) {
            catalogue_.update(now);
            catalogueTime_ = now;
        }
    }
    // While the button is held the view is not recentred, or each tick would undo the pan.
    if (o.followCurrent && !dragFrom_) follow();
    update();
}

void CWorldMapView::follow() { followSatellite(view_, satellites_.current()); }

WorldMapScene CWorldMapView::scene() const {
    const ProgramState& state = window_.state();
    const DesktopViewOptions& o = window_.viewOptions();
    WorldMapInputs in;
    in.now = now_;
    in.tracked = satellites_.tracked();
    in.current = satellites_.currentIndex();
    in.observer = state.observer.location.place;
    if (o.wholeDatabase) in.catalogue = catalogue_.positions();
    in.options.grid = o.grid;
    in.options.currentFootprint = state.prefs.mapFootprint != 0;
    in.options.otherFootprints = o.otherFootprints;
    in.options.otherTracks = state.prefs.mapOrbitCurrentOnly == 0;
    in.options.wholeDatabase = o.wholeDatabase;
    in.options.darkPalette = darkPalette(*this);
    return worldMapScene(view_, in);
}

void CWorldMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawWorldMap(painter, scene(), *cache_);
}

void CWorldMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    view_.resize(width(), height(), devicePixelRatioF());
    if (window_.viewOptions().followCurrent) follow();
}

void CWorldMapView::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 per notch; a fine wheel's 60 is half a notch and zooms by about 1.12, and
    // -120 zooms by 0.8.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0.0) return;
    const QPointF at = event->position();
    view_.zoomAbout({at.x(), at.y()}, std::pow(kWheelStep, notches));
    update();
    event->accept();
}

void CWorldMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragFrom_ = event->position();
    dragged_ = false;
}

void CWorldMapView::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
        const QPointF d = event->position() - *dragFrom_;
        // Small movements are ignored until the pointer is 4 pixels from where it was pressed;
        // from then on each move pans, however short.
        if (!dragged_ && std::hypot(d.x(), d.y()) < kDragThreshold) return;
        dragged_ = true;
        view_.panBy(d.x(), d.y());
        // The origin moves along, so the next pan is the distance since this event.
        dragFrom_ = event->position();
        QToolTip::hideText();
        update();
        return;
    }
    showHover(event->position().toPoint(), event->globalPosition().toPoint());
}

void CWorldMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragFrom_) return;
    const bool click = !dragged_;
    dragFrom_.reset();
    if (!click) return;
    const QPointF at = event->position();
    const int slot = pickWorldMapSlot(view_, satellites_.tracked(), {at.x(), at.y()});
    // The satellite is made current by its catalogue number, not by its slot.
    if (slot >= 0) window_.setCurrentSatellite(satellites_.tracked()[static_cast<size_t>(slot)]->sat.elements.noradId);
}

void CWorldMapView::showHover(const QPoint& at, const QPoint& global) {
    const int slot = pickWorldMapSlot(view_, satellites_.tracked(), {double(at.x()), double(at.y())});
    if (slot < 0) {
        QToolTip::hideText();
        return;
    }
    QString text;
    for (const std::string& line : worldMapHoverLines(*satellites_.tracked()[static_cast<size_t>(slot)]))
        text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(line);
    QToolTip::showText(global, text, this);
}

void CWorldMapView::keyPressEvent(QKeyEvent* event) {
    const double w = width() / 2.0, h = height() / 2.0;
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: view_.zoomAbout({w, h}, kWheelStep); break;
        case Qt::Key_Minus: view_.zoomAbout({w, h}, 1.0 / kWheelStep); break;
        case Qt::Key_Left: view_.panBy(kKeyPanPixels, 0); break;
        case Qt::Key_Right: view_.panBy(-kKeyPanPixels, 0); break;
        case Qt::Key_Up: view_.panBy(0, kKeyPanPixels); break;
        case Qt::Key_Down: view_.panBy(0, -kKeyPanPixels); break;
        // The factor is the inverse of the zoom: at 4 it is 0.25, giving 1.
        case Qt::Key_0: view_.zoomAbout({w, h}, 1.0 / view_.zoom()); break;
        default: QWidget::keyPressEvent(event); return;
    }
    update();
}

}  // namespace orbilo
