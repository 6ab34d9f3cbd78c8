#pragma once
// The satellite list page (page 0, dialog 130): its tab strip, the date
// and time buttons and its menus.
#include "ui/shell/page_dlg.h"

namespace orbilo {

class CSatListView : public CPageDlg {
    Q_OBJECT
public:
    static constexpr int kDialogId = 130;
    explicit CSatListView(CMainFrame& frame);

    void onInitDialog() override;
    void tick(uint32_t timerId) override;
    void onHotKey(int key) override;
    void onTabTap(uint32_t flags, int x, int y) override;
};

}  // namespace orbilo
