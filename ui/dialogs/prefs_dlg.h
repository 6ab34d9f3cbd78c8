#pragma once
// "Preferences" (dialog 145): the preferences record on five tabs, "App",
// "Clock", "Map", "Sky" and "Pass". "Done" checks and stores the fields in
// order and restarts the tracked set; the first field that fails shows its
// message and keeps the dialog open. Closing it otherwise changes nothing
// more.
#include <array>
#include <memory>

#include "ui/platform/modal_dialog.h"

namespace orbilo {

class CPageTabCtrl;
class ProgramState;
class CPrefsPage;

class CPrefsDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 145;
    static constexpr int kIdTabs = 1003;
    static constexpr int kIdDone = kResultOk;
    static constexpr const char* kHelpAnchor = "prefs";

    // firstTab: 0 App, 1 Clock, 2 Map, 3 Sky, 4 Pass. "Done" stores the
    // fields in the state's preferences and announces the change.
    CPrefsDlg(QWidget* parent, ProgramState& state, int firstTab);
    ~CPrefsDlg() override;

    void onInitDialog() override;
    void onOk() override { applyDone(); }

    CPageTabCtrl& tabs() const { return *tabs_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyDone();

    ProgramState& state_;
    int firstTab_;
    CPageTabCtrl* tabs_;
    // In tab order; the dialog owns them, the tab control shows them.
    std::array<std::unique_ptr<CPrefsPage>, 5> pages_;
};

}  // namespace orbilo
