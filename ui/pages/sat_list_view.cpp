#include "ui/pages/sat_list_view.h"

#include "ui/shell/commands.h"

namespace orbilo {

CSatListView::CSatListView(CMainFrame& frame) : CPageDlg(frame, {PageId::SatList, kDialogId, kMenuSatList, kHelpSatList, kPrefsTabApp}) {}

void CSatListView::onInitDialog() {
    CPageDlg::onInitDialog();
    addViewTabs(false);
    addClockButtons();
    showClock(true);
}

void CSatListView::tick(uint32_t) { showClock(false); }

void CSatListView::onHotKey(int) {}

void CSatListView::onTabTap(uint32_t, int, int) {}

}  // namespace orbilo
