#include "ui/shell/page_dlg.h"

#include <QKeyEvent>

#include "ui/dialogs/set_time_dlg.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/modal_dialog.h"
#include "ui/shell/app_services.h"
#include "ui/shell/clock_buttons.h"
#include "ui/shell/commands.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/view_tab_ctrl.h"

namespace orbilo {

CPageDlg::CPageDlg(CMainFrame& frame, const Traits& traits) : QWidget(&frame), frame_(frame), traits_(traits) {
    setControlId(this, traits.dialogId);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(dluRect(0, 0, 160, 168));
}

void CPageDlg::onInitDialog() { frame_.installMenuBar(pageMenus(traits_.menuId), this); }

void CPageDlg::onCommand(int command) {
    switch (command) {
        case kCmdObserverLocation: appServices().openObserverLocationDialog(this); break;
        case kCmdPreferences: appServices().openPreferencesDialog(this, traits_.preferencesTab); break;
        case kCmdUpdateElements: appServices().updateElements(this); break;
        case kCmdExit: frame_.exitProgram(); break;
        case kCmdAbout: frame_.showAbout(); break;
        case kCmdHelp: frame_.showHelp(helpAnchor()); break;
        default: break;
    }
}

TabControl* CPageDlg::addViewTabs(bool handsOverTaps) {
    const QRect rect = dluRect(2, 2, 156, 162);
    TabControl* tabs = handsOverTaps ? new CViewTabCtrl(*this, rect) : new TabControl(this, kIdTabStrip, rect, TabSide::Bottom);
    setUpViewTabs(*tabs, traits_.page);
    CMainFrame* frame = &frame_;
    const PageId from = traits_.page;
    connect(tabs, &TabControl::selectionChanged, this, [frame, from, tabs] {
        if (const auto to = pageFromIndex(tabs->currentIndex())) switchFromViewTab(*frame, from, *to);
    });
    return tabs;
}

void CPageDlg::addClockButtons() {
    for (auto [id, x] : {std::pair{kIdDateButton, 83}, std::pair{kIdTimeButton, 121}}) {
        PushButton* button = addPushButton(this, id, QString(), dluRect(x, 152, 35, 12));
        connect(button, &QPushButton::clicked, this, &CPageDlg::openProgramTimeDialog);
    }
}

void CPageDlg::showClock(bool force) { showClockOnPage(frame_.clock(), this, force); }

void CPageDlg::openProgramTimeDialog() {
    CSetTimeDlg dialog(this);
    runModal(dialog);
    showClock(false);
}

void CPageDlg::keyPressEvent(QKeyEvent* event) {
    // Enter does nothing here: on a desktop it does not close a main window
    // (Exit and closing the window end the program).
    if (event->key() == Qt::Key_F1) {
        frame_.showHelp(helpAnchor());
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orbilo
