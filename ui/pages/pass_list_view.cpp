#include "ui/pages/pass_list_view.h"

#include <cstdio>

#include "store/app_state.h"
#include "ui/dialogs/pass_time_dlg.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/modal_dialog.h"
#include "ui/shell/commands.h"

namespace orbilo {

namespace {
constexpr double kOneHour = 0.041666667;
}

std::string passWindowText(JulianDate jd, double zoneHours) {
    CalendarTime c;
    c.tzHours = zoneHours;
    calendarFromJulian(jd, c);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d %dh", c.month, c.day, c.hour);
    return text;
}

CPassListView::CPassListView(CMainFrame& frame)
    : CPageDlg(frame, {PageId::PassList, kDialogId, kMenuPassList, kHelpPassList, kPrefsTabPass}) {}

void CPassListView::onInitDialog() {
    CPageDlg::onInitDialog();
    addViewTabs(false);
    addLabel(this, "From:", dluRect(6, 122, 20, 10), 1051);
    fromButton_ = addPushButton(this, kIdFromButton, QString(), dluRect(26, 120, 50, 12));
    addLabel(this, "Thru:", dluRect(82, 122, 20, 10), 1052);
    thruButton_ = addPushButton(this, kIdThruButton, QString(), dluRect(102, 120, 50, 12));
    connect(fromButton_, &QPushButton::clicked, this, [this] { editWindowEnd(false); });
    connect(thruButton_, &QPushButton::clicked, this, [this] { editWindowEnd(true); });
    addClockButtons();
    showWindowTimes();
    showClock(true);
}

void CPassListView::tick(uint32_t) { showClock(false); }

void CPassListView::onHotKey(int) {}

void CPassListView::onTabTap(uint32_t, int, int) {}

void CPassListView::showWindowTimes() {
    fromButton_->setText(QString::fromStdString(passWindowText(prefs().passFrom, displayZoneHours())));
    thruButton_->setText(QString::fromStdString(passWindowText(prefs().passThru, displayZoneHours())));
}

void CPassListView::editWindowEnd(bool isEnd) {
    CPassTimeDlg dialog(this);
    dialog.isEnd = isEnd ? 1 : 0;
    // Cancel leaves the window as it was.
    if (runModal(dialog) != kResultOk) return;
    Prefs& p = prefs();
    if (isEnd) {
        p.passThru = dialog.editTime;
        if (p.passFrom > p.passThru - kOneHour) p.passFrom = p.passThru - kOneHour;
    } else {
        p.passFrom = dialog.editTime;
        if (p.passThru < p.passFrom + kOneHour) p.passThru = p.passFrom + kOneHour;
    }
    showWindowTimes();
}

}  // namespace orbilo
