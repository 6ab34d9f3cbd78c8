#pragma once
// The pages' tab strip ("Sat", "Map", "Sky", "Pass") and what choosing a tab does.
#include "store/page_id.h"
#include "ui/platform/tab_control.h"

namespace orbilo {

class CMainFrame;
class CPageDlg;

// The map and sky pages' strip: every pen-down, on a tab or on the drawing
// area, goes to the page's onTabTap first (in the strip's own pixels), then
// to the tabs, so a tap on a tab still selects it.
class CViewTabCtrl : public TabControl {
    Q_OBJECT
public:
    CViewTabCtrl(CPageDlg& page, const QRect& rect);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CPageDlg& page_;
};

// Tabs of 28 x 20 pixels, the four page names, the own page's selected.
void setUpViewTabs(TabControl& tabs, PageId ownPage);

// Whether going from one page to another by its tab rebuilds the tracked set:
// leaving the satellite list does, and so does going from map or sky to the
// pass list, where the set is read again.
bool tabSwitchRebuildsTrackedSet(PageId fromPage, PageId toPage);

// Acts on a tab chosen on page fromPage. The frame destroys the calling page,
// so the caller must not touch it afterwards.
void switchFromViewTab(CMainFrame& frame, PageId fromPage, PageId toPage);

}  // namespace orbilo
