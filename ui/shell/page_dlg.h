#pragma once
// The base of the four main pages. A page lives from one page switch to the
// next; it gets the frame's timer ticks, the arrow hot keys and the taps on
// its tab strip, and owns the menu bar shown under it while it is shown.
#include <QString>
#include <QWidget>
#include <cstdint>

#include "store/page_id.h"
#include "ui/platform/clock_buttons.h"

namespace orbilo {

class CMainFrame;
class TabControl;

// Help anchors of the pages and dialogs.
inline constexpr const char* kHelpSatList = "satlistview";
inline constexpr const char* kHelpMap = "mapview";
inline constexpr const char* kHelpSky = "skyview";
inline constexpr const char* kHelpPassList = "passlistview";

// Tabs of the preferences dialog that the pages open it on.
constexpr int kPrefsTabApp = 0;
constexpr int kPrefsTabClock = 1;
constexpr int kPrefsTabMap = 2;
constexpr int kPrefsTabSky = 3;
constexpr int kPrefsTabPass = 4;

// Controls every page has.
constexpr int kIdTabStrip = 1000;

// Tap flags as the tab strip reports them.
constexpr uint32_t kTapLeftButton = 0x0001;
constexpr uint32_t kTapShift = 0x0004;
constexpr uint32_t kTapControl = 0x0008;

class CPageDlg : public QWidget {
    Q_OBJECT
public:
    struct Traits {
        PageId page;
        int dialogId;
        int menuId;
        const char* helpAnchor;
        int preferencesTab;
    };

    CPageDlg(CMainFrame& frame, const Traits& traits);

    virtual void tick(uint32_t timerId) = 0;
    virtual void onHotKey(int key) = 0;
    virtual void onTabTap(uint32_t flags, int x, int y) = 0;

    // Builds the page once it is a child of the frame: the base installs the
    // page's menu bar; pages add their controls after calling it.
    virtual void onInitDialog();
    // Menu commands; the base handles those of the "Tools" and "Help" menus.
    virtual void onCommand(int command);

    PageId page() const { return traits_.page; }
    int dialogId() const { return traits_.dialogId; }
    int menuId() const { return traits_.menuId; }
    QString helpAnchor() const { return traits_.helpAnchor; }

protected:
    CMainFrame& frame() const { return frame_; }
    // The tab strip 1000 over the whole page, its own tab selected. Map and
    // sky hand every tap to onTabTap first (and draw on the strip).
    TabControl* addViewTabs(bool handsOverTaps);
    // The date and time buttons 1015 and 1016; they open the program time dialog.
    void addClockButtons();
    // Refreshes the date and time buttons for program time now; force when
    // the page is first shown.
    void showClock(bool force);
    void showClock(JulianDate now, bool force);
    void openProgramTimeDialog();

    void keyPressEvent(QKeyEvent* event) override;

private:
    CMainFrame& frame_;
    Traits traits_;
    ClockButtonShown clockShown_;
};

}  // namespace orbilo
