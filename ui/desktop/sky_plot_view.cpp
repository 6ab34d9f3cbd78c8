/*
 * Draws the sky plot and handles the mouse and keys on it. showAt() only stores the time and asks
 * for a repaint; paintEvent() then gathers the inputs, has skyViewScene() lay them out and draws
 * the scene with the horizon mask over it. Clicks and hovering call pickSkyViewSlot() with the
 * same size, satellites and settings(now_) as the drawing, so they must change together or the
 * pointer misses what is shown.
 */
#include "ui/desktop/sky_plot_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/desktop/desktop_satellites.h"
#include "ui/desktop/sky_view_logic.h"
#include "ui/desktop/world_map_logic.h"
#include "ui/draw/draw_horizon_mask.h"
#include "ui/draw/draw_sky_view.h"
#include "ui/draw/sky_geometry.h"
#include "ui/state/program_state.h"

namespace orbilo {

namespace {
// Lightness runs from 0 for black to 255 for white, so the split is at the middle.
bool darkPalette(const QWidget& w) { return w.palette().color(QPalette::Window).lightness() < 128; }
}  // namespace

CSkyPlotView::CSkyPlotView(CDesktopWindow& window, DesktopSatellites& satellites)
    : window_(window), satellites_(satellites), masks_(loadHorizonMasks()) {
    setObjectName("skyPlot");
    // Without tracking, Qt reports moves only while a button is held, and the hover text would not
    // appear.
    setMouseTracking(true);
    // The arrow keys arrive only with keyboard focus, which this policy gives by click as well as
    // by Tab.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 160);
}

void CSkyPlotView::showAt(JulianDate now) {
    now_ = now;
    update();
}

void CSkyPlotView::setHorizonMasks(const HorizonMasks& masks) {
    masks_ = masks;
    update();
}

// Built afresh on each call, so a changed preference, rotation or location takes effect at the
// next paint or mouse event without being told to this view.
SkySettings CSkyPlotView::settings(JulianDate now) {
    ProgramState& state = window_.state();
    const double declination = state.declination.refresh(state.observer.location.place, now, false);
    return skySettingsFrom(state.prefs, window_.viewOptions().skyRotation, declination);
}

void CSkyPlotView::paintEvent(QPaintEvent*) {
    SkyViewInputs in;
    in.now = now_;
    in.observer = satellites_.observer();
    in.tracked = satellites_.tracked();
    in.current = satellites_.currentIndex();
    in.settings = settings(now_);
    in.darkPalette = darkPalette(*this);
    const SkyViewScene scene = skyViewScene(width(), height(), in);
    QPainter painter(this);
    drawSkyView(painter, scene, marks_);
    const ProgramState& state = window_.state();
    // Masks are looked up by the location's name as UTF-8, hence the way from UTF-16 through
    // QString.
    const std::string place = QString::fromStdU16String(locationName(state.observer.location)).toStdString();
    // Drawn after the scene and with its plot and orientation, so the mask turns with the sky. The
    // second colour has alpha 70 of 255, which lets the picture below show through.
    drawHorizonMask(painter, scene.plot, scene.orientation, masks_.of(place), QColor(230, 120, 40),
                    QColor(230, 120, 40, 70));
}

void CSkyPlotView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF at = event->position();
    const int slot = pickSkyViewSlot(width(), height(), satellites_.tracked(), settings(now_), {at.x(), at.y()});
    // The slot is an index into tracked(), with -1 for no satellite in reach, so the sign is
    // tested before the cast to size_t.
    if (slot >= 0) window_.setCurrentSatellite(satellites_.tracked()[static_cast<size_t>(slot)]->sat.elements.noradId);
}

void CSkyPlotView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const int slot = pickSkyViewSlot(width(), height(), satellites_.tracked(), settings(now_), {at.x(), at.y()});
    if (slot < 0) {
        QToolTip::hideText();
        return;
    }
    QString text;
    for (const std::string& line : worldMapHoverLines(*satellites_.tracked()[static_cast<size_t>(slot)]))
        text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(line);
    QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

void CSkyPlotView::turn(bool left) {
    // The rotation lives in the window's options, not here: a copy is changed and handed back, and
    // the repaint reads it through settings().
    DesktopViewOptions o = window_.viewOptions();
    o.skyRotation = left ? turnedLeft(o.skyRotation) : turnedRight(o.skyRotation);
    window_.setViewOptions(o);
    update();
}

void CSkyPlotView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: turn(true); return;
        case Qt::Key_Right: turn(false); return;
        // The base class ignores keys it has no use for, which passes them on to the parent
        // widget.
        default: QWidget::keyPressEvent(event);
    }
}

}  // namespace orbilo
