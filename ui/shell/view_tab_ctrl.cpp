/*
 * Passes a left press on the strip to the page before the tab control sees it, and carries out a
 * change of page. The tracked set is rebuilt first if the pair of pages needs it, and then the
 * frame replaces the page. Choosing the page already shown does nothing.
 */
#include "ui/shell/view_tab_ctrl.h"

#include <QMouseEvent>

#include "ui/shell/main_frame.h"
#include "ui/shell/page_dlg.h"

namespace orbilo {

CViewTabCtrl::CViewTabCtrl(CPageDlg& page, const QRect& rect)
    : TabControl(&page, kIdTabStrip, rect, TabSide::Bottom), page_(page) {}

void CViewTabCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        uint32_t flags = kTapLeftButton;
        if (event->modifiers() & Qt::ShiftModifier) flags |= kTapShift;
        if (event->modifiers() & Qt::ControlModifier) flags |= kTapControl;
        const QPoint p = event->position().toPoint();
        // The strip must survive this call, as the base class handles the same event afterwards.
        page_.onTabTap(flags, p.x(), p.y());
    }
    TabControl::mousePressEvent(event);
}

void setUpViewTabs(TabControl& tabs, PageId ownPage) {
    tabs.setItemSize(QSize(28, 20));
    int index = 0;
    // The order must match pageIndex, which picks the selected tab.
    for (const char* text : {"Sat", "Map", "Sky", "Pass"}) tabs.insertItem(index++, text);
    tabs.setCurrentIndex(pageIndex(ownPage));
}

bool tabSwitchRebuildsTrackedSet(PageId fromPage, PageId toPage) {
    if (fromPage == toPage) return false;
    if (fromPage == PageId::SatList) return true;
    // Map to Sky gives false, Sky to PassList true, PassList to Map false.
    return toPage == PageId::PassList && (fromPage == PageId::Map || fromPage == PageId::Sky);
}

void switchFromViewTab(CMainFrame& frame, PageId fromPage, PageId toPage) {
    if (fromPage == toPage) return;
    if (tabSwitchRebuildsTrackedSet(fromPage, toPage)) frame.rebuildTrackedSet();
    frame.switchPage(toPage);
}

}  // namespace orbilo
