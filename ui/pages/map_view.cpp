#include "ui/pages/map_view.h"

#include "ui/platform/tab_control.h"
#include "ui/shell/commands.h"

namespace orbilo {

CMapView::CMapView(CMainFrame& frame) : CPageDlg(frame, {PageId::Map, kDialogId, kMenuMap, kHelpMap, kPrefsTabMap}) {}

void CMapView::onInitDialog() {
    CPageDlg::onInitDialog();
    TabControl* tabs = addViewTabs(true);
    tabs->setFocusPolicy(Qt::NoFocus);
    addClockButtons();
    showClock(true);
}

void CMapView::tick(uint32_t) { showClock(false); }

void CMapView::onHotKey(int) {}

void CMapView::onTabTap(uint32_t, int, int) {}

}  // namespace orbilo
