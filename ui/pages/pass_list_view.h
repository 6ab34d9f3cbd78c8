#pragma once
// The pass list page (page 3, dialog 157): its tab strip, the date
// and time buttons, its menus and the pass window buttons "From:" and "Thru:".
#include <string>

#include "engine/time_base.h"
#include "ui/shell/page_dlg.h"

namespace orbilo {

class PushButton;

class CPassListView : public CPageDlg {
    Q_OBJECT
public:
    static constexpr int kDialogId = 157;
    static constexpr int kIdFromButton = 1038;
    static constexpr int kIdThruButton = 1037;

    explicit CPassListView(CMainFrame& frame);

    void onInitDialog() override;
    void tick(uint32_t timerId) override;
    void onHotKey(int key) override;
    void onTabTap(uint32_t flags, int x, int y) override;

    void showWindowTimes();

private:
    void editWindowEnd(bool isEnd);

    PushButton* fromButton_ = nullptr;
    PushButton* thruButton_ = nullptr;
};

// "12.03 16h": month, day and hour of the moment in the display zone.
std::string passWindowText(JulianDate jd, double zoneHours);

}  // namespace orbilo
