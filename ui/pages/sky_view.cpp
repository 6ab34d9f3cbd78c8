#include "ui/pages/sky_view.h"

#include "ui/shell/commands.h"

namespace orbilo {

CSkyView::CSkyView(CMainFrame& frame) : CPageDlg(frame, {PageId::Sky, kDialogId, kMenuSky, kHelpSky, kPrefsTabSky}) {}

void CSkyView::onInitDialog() {
    CPageDlg::onInitDialog();
    addViewTabs(true);
    addClockButtons();
    showClock(true);
}

void CSkyView::tick(uint32_t) { showClock(false); }

void CSkyView::onHotKey(int) {}

void CSkyView::onTabTap(uint32_t, int, int) {}

}  // namespace orbilo
