#pragma once
// "Pass Details" (dialog 160): the nine samples of the current pass as a
// table of time, elevation, azimuth and lighting, painted afresh each time.
#include "passes/pass_db.h"
#include "store/sat_db.h"
#include "ui/platform/modal_dialog.h"

namespace orbilo {

class ProgramState;

class CPassDetDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 160;
    static constexpr int kIdOk = 1;
    static constexpr const char* kHelpAnchor = "passdet";

    // Times in the state's display zone, azimuths from its north reference.
    CPassDetDlg(QWidget* parent, ProgramState& state, const PassDBInterface& passes,
                const SatDBInterface& satellites);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ProgramState& state_;
    const PassDBInterface& passes_;
    const SatDBInterface& satellites_;
};

}  // namespace orbilo
