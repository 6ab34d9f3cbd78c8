#pragma once
// "Pass Plot" (dialog 161): the current pass of the pass list on a polar sky
// plot, with the satellite's position at program time. Modal over the pass
// list page, which hands it the frame's timer ticks and arrow keys while it
// is open; a tick redraws it when the picture would change.
#include <QWidget>
#include <optional>

#include "passes/pass_db.h"
#include "store/sat_db.h"
#include "ui/draw/draw_pass_plot.h"
#include "ui/draw/sprite.h"
#include "ui/draw/surface.h"
#include "ui/platform/clock_buttons.h"
#include "ui/platform/modal_dialog.h"

namespace orbilo {

class ProgramState;

class CPassPlotDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 161;
    static constexpr int kIdDone = 1;
    static constexpr int kIdPlot = 1100;  // the picture
    static constexpr const char* kHelpAnchor = "passplot";

    // Times in the state's display zone, the plot turned by skyRotation,
    // which the arrow keys turn on.
    CPassPlotDlg(QWidget* parent, ProgramState& state, double& skyRotation, PassDBInterface& passes,
                 const SatDBInterface& satellites);

    void onInitDialog() override;
    // Redraws the plot for the program time now, when it would look different.
    void tick();
    // Left and right turn the plot a quarter; up and down move the current pass.
    void onHotKey(int key);

    const Surface& surface() const { return surface_; }
    bool spriteLoaded() const { return spriteLoaded_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showClock(bool force);

    ProgramState& state_;
    double& skyRotation_;
    ClockButtonShown clockShown_;
    PassDBInterface& passes_;
    const SatDBInterface& satellites_;
    Surface surface_;
    Sprite sprite_;
    bool spriteLoaded_ = false;
    QWidget* picture_ = nullptr;
    std::optional<PassPlotScene> shownScene_;  // what the surface shows
};

}  // namespace orbilo
