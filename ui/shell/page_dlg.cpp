/*
 * Gives a page what is common to its kind: Traits decide its control id, menu bar, preferences tab
 * and selected view tab. onInitDialog hands the menu bar to the frame with this page as its
 * target, and the menu ids come back through onCommand. A derived page adds its strip and clock
 * buttons with addViewTabs and addClockButtons, then keeps the buttons current through showClock.
 */
#include "ui/shell/page_dlg.h"

#include <QKeyEvent>

#include "ui/dialogs/set_time_dlg.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/modal_dialog.h"
#include "ui/dialogs/obs_loc_dlg.h"
#include "ui/dialogs/prefs_dlg.h"
#include "ui/shell/commands.h"
#include "ui/shell/element_update_command.h"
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
        case kCmdObserverLocation: {
            CObsLocDlg dialog(this, frame_.state());
            runModal(dialog);
            break;
        }
        case kCmdPreferences: {
            CPrefsDlg dialog(this, frame_.state(), traits_.preferencesTab);
            runModal(dialog);
            break;
        }
        case kCmdUpdateElements: runElementUpdateDialogs(frame_.state(), this, DownloadLimits{}); break;
        case kCmdExit: frame_.exitProgram(); break;
        case kCmdDesktopWindow: emit frame_.desktopWindowRequested(); break;
        case kCmdAbout: frame_.showAbout(); break;
        case kCmdHelp: frame_.showHelp(helpAnchor()); break;
        // An id that no case names is dropped silently, so an override has to treat its own
        // commands before or after calling this one.
        default: break;
    }
}

TabControl* CPageDlg::addViewTabs(bool handsOverTaps) {
    const QRect rect = dluRect(2, 2, 156, 162);
    TabControl* tabs = handsOverTaps ? new CViewTabCtrl(*this, rect) : new TabControl(this, kIdTabStrip, rect, TabSide::Bottom);
    setUpViewTabs(*tabs, traits_.page);
    CMainFrame* frame = &frame_;
    const PageId from = traits_.page;
    // A page does not outlive a page switch, so the slot works on copies of the frame pointer and
    // page id, not on members. With this as context, Qt drops the connection along with the page.
    // An index without a page switches nothing.
    connect(tabs, &TabControl::selectionChanged, this, [frame, from, tabs] {
        if (const auto to = pageFromIndex(tabs->currentIndex())) switchFromViewTab(*frame, from, *to);
    });
    return tabs;
}

void CPageDlg::addClockButtons() {
    // Date spans x 83 to 118 and time 121 to 156; both end at y 164, level with the bottom of the
    // tab strip (2 + 162).
    for (auto [id, x] : {std::pair{kIdDateButton, 83}, std::pair{kIdTimeButton, 121}}) {
        PushButton* button = addPushButton(this, id, QString(), dluRect(x, 152, 35, 12));
        connect(button, &QPushButton::clicked, this, &CPageDlg::openProgramTimeDialog);
    }
}

void CPageDlg::showClock(bool force) { showClock(frame_.state().now(), force); }

void CPageDlg::showClock(JulianDate now, bool force) {
    const ProgramState& state = frame_.state();
    clockShown_.show(this, clockButtonTexts(now, state.displayZone(), state.clock.isRealtime()), force);
}

void CPageDlg::openProgramTimeDialog() {
    CSetTimeDlg dialog(this, frame_.state());
    runModal(dialog);
    // Refreshes at once rather than at the next tick, however the dialog was closed.
    showClock(false);
}

void CPageDlg::keyPressEvent(QKeyEvent* event) {
    // Enter does nothing here: on a desktop it does not close a main window
    // (Exit and closing the window end the program).
    if (event->key() == Qt::Key_F1) {
        frame_.showHelp(helpAnchor());
        return;
    }
    // The base class ignores keys it has no use for, which lets them travel on to the parent
    // widget.
    QWidget::keyPressEvent(event);
}

}  // namespace orbilo
