/*
 * Keeps a polar plot in an off-screen surface and redraws it only when its content would differ. A
 * tick gathers program time, current pass, satellite and preferences into a PassPlotScene,
 * compares it with the one last drawn, and on a difference draws the surface and asks the picture
 * widget to repaint. Hot keys change only the rotation or the current pass, and the next tick
 * makes that visible. Both belong to the caller and are held by reference, so such changes outlast
 * the dialog.
 */
#include "ui/dialogs/pass_plot_dlg.h"

#include <QKeyEvent>
#include <QPainter>

#include "engine/system_services.h"
#include "store/declination.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/dialogs/pass_plot_logic.h"
#include "ui/dialogs/set_time_dlg.h"
#include "ui/draw/draw_pass_plot.h"
#include "ui/draw/page_pictures.h"
#include "ui/platform/arrow_hot_keys.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/state/program_state.h"

namespace orbilo {

namespace {

// Shows the surface at (4, 4) of the dialog.
class PlotPicture : public QWidget {
public:
    PlotPicture(QWidget* parent, const Surface& surface) : QWidget(parent), surface_(surface) {
        setControlId(this, CPassPlotDlg::kIdPlot);
        setGeometry(4, 4, kPassPlotWidth, kPassPlotHeight);
        // Tells Qt not to erase the background first; this holds because widget and surface have
        // the same size, so the image covers every pixel.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, surface_.image()); }

private:
    const Surface& surface_;
};

}  // namespace

CPassPlotDlg::CPassPlotDlg(QWidget* parent, ProgramState& state, double& skyRotation, PassDBInterface& passes,
                           const SatDBInterface& satellites)
    : ModalDialog(parent, kDialogId, "Pass Plot", QSize(160, 168)),
      state_(state),
      skyRotation_(skyRotation),
      passes_(passes),
      satellites_(satellites),
      surface_(kPassPlotWidth, kPassPlotHeight) {
    picture_ = new PlotPicture(this, surface_);
    PushButton* doneButton = addPushButton(this, kIdDone, "Done", dluRect(4, 152, 35, 12));
    connect(doneButton, &QPushButton::clicked, this, [this] { done(kResultOk); });
    for (auto [id, x] : {std::pair{kIdDateButton, 83}, std::pair{kIdTimeButton, 121}}) {
        PushButton* button = addPushButton(this, id, QString(), dluRect(x, 152, 35, 12));
        // The date and the time button open the same dialog, and the clock texts are refreshed
        // once it has closed.
        connect(button, &QPushButton::clicked, this, [this] {
            CSetTimeDlg dialog(this, state_);
            runModal(dialog);
            showClock(false);
        });
    }
}

void CPassPlotDlg::onInitDialog() {
    // If loading fails the plot still works: tick then passes a null sprite to the scene.
    spriteLoaded_ = loadSatelliteSprite(systemServices().dataFolder(), sprite_, showPictureFailure);
    showClock(true);
    // shownScene_ is still empty here, so this first tick is certain to draw the surface.
    tick();
}

void CPassPlotDlg::tick() {
    // One reading of the clock serves both the buttons and the scene, so the two cannot disagree
    // within a tick.
    const JulianDate now = state_.now();
    clockShown_.show(this, clockButtonTexts(now, state_.displayZone(), state_.clock.isRealtime()), false);
    const double declination = state_.refreshDeclination(false);

    PassRecord pass;
    const bool readable = passes_.getAt(pass, passes_.current());
    SatRecord sat;
    // The order matters: pass.noradId means something only after the pass was read, so the lookup
    // is skipped otherwise.
    const bool known = readable && satellites_.getById(sat, satellites_.findById(pass.noradId));

    PassPlotScene scene = passPlotScene(passPlotInputsFrom(readable ? &pass : nullptr, known ? &sat : nullptr,
                                                           now, state_.displayZone(), state_.prefs, skyRotation_,
                                                           declination, spriteLoaded_ ? &sprite_ : nullptr));
    // Ticks come ten times a second; the picture changes far less often.
    if (shownScene_ && *shownScene_ == scene) return;
    drawPassPlot(surface_, scene);
    // Recorded only after drawing, because the comparison above relies on shownScene_ describing
    // what the surface holds. The scene is moved from, so nothing may use it after this.
    shownScene_ = std::move(scene);
    picture_->update();
}

void CPassPlotDlg::onHotKey(int key) {
    double& rotation = skyRotation_;
    switch (key) {
        case kKeyLeft: rotation = turnedLeft(rotation); break;
        case kKeyRight: rotation = turnedRight(rotation); break;
        case kKeyUp: passes_.movePrev(); break;
        case kKeyDown: passes_.moveNext(); break;
        default: break;
    }
}

void CPassPlotDlg::showClock(bool force) {
    clockShown_.show(this, clockButtonTexts(state_.now(), state_.displayZone(), state_.clock.isRealtime()), force);
}

void CPassPlotDlg::keyPressEvent(QKeyEvent* event) {
    if (openHelpOnF1(event, kHelpAnchor)) return;
    ModalDialog::keyPressEvent(event);
}

}  // namespace orbilo
