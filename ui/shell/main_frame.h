#pragma once
// The classic window: the handheld's frame. It borrows the program state,
// shows one page at a time under which the page's menu bar sits, follows the
// current satellite and its selected neighbours with a tracking engine of
// its own, and drives everything with one timer.
#include <QBasicTimer>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/observer.h"
#include "store/page_id.h"
#include "store/prefs.h"
#include "store/program_clock.h"
#include "tracking/selection_tracker.h"
#include "ui/platform/menu_bar.h"
#include "ui/state/program_state.h"

class QMenuBar;

namespace orbilo {

class ArrowHotKeys;
class CPageDlg;
class CMainFrame;

// The classic window's own view state: not saved, every start begins so.
struct ClassicView {
    double skyRotation = 0.0;  // radians, a multiple of pi/2
    MapZoom mapZoom = MapZoom::WholeWorld;
};

// Makes the page object of a page as a child of the frame, before its
// onInitDialog. The frame knows its pages only through this: the program hands
// in its own pages, tests hand in pages that record what they are given.
using PageFactory = std::function<CPageDlg*(PageId page, CMainFrame& frame)>;

class CMainFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr uint32_t kTimerId = 1;
    static constexpr int kDefaultTimerMs = 100;

    // pages must make a page for every PageId. The state, loaded, outlives
    // the frame.
    CMainFrame(ProgramState& state, PageFactory pages);
    ~CMainFrame() override;

    // The frame's start-up: hot keys, the satellite list, timer.
    void create();

    // Destroys the shown page and creates the given one.
    void switchPage(PageId page);
    // Restarts timer 1 with the interval; a negative interval means 100 ms.
    void startTimer(int intervalMs);
    // A timer message: timer 1 goes to the page, any other id is not ours.
    void onTimer(uint32_t id);
    // Ends the run: stops the timer and shuts the program state down (saves
    // and releases everything); only the first call does anything.
    void shutDown();
    // Ends the program ("Exit", minimising with xButton 0, closing the window).
    void exitProgram();
    // Stops the frame without ending the program: the desktop window takes
    // over the program state, which the frame then leaves alone.
    void handOver();

    void showHelp(const QString& anchor);
    void showAbout();

    // The tracked set afresh from the current satellite and the selection.
    void rebuildTrackedSet();
    SelectionTracker& tracker() { return tracker_; }
    const SelectionTracker& tracker() const { return tracker_; }
    // What the tracking engine reads now, for the shown page.
    TrackingInputs trackingInputs() const;

    // The menu bar under the page; commands go to the page while it exists.
    void installMenuBar(const std::vector<Menu>& menus, CPageDlg* page);
    QMenuBar* menuBar() const { return menuBar_; }

    CPageDlg* curPage() const { return curPage_; }
    uint32_t timerId() const { return timerId_; }
    int timerIntervalMs() const { return timerIntervalMs_; }
    // The borrowed program state, and its records for short.
    ProgramState& state() { return state_; }
    ProgramClock& clock() { return state_.clock; }
    Prefs& prefs() { return state_.prefs; }
    Observer& observer() { return state_.observer; }
    // nullptr once shut down.
    SatDB* satDb() { return shutDownDone_ ? nullptr : &state_.satDb(); }
    PassDB* passDb() { return shutDownDone_ ? nullptr : &state_.passDb(); }
    ClassicView& view() { return view_; }
    PageId page() const { return page_; }
    const std::string& dataFolder() const { return dataFolder_; }
    bool isShutDown() const { return shutDownDone_; }
    // Timer ticks that reached a page so far.
    uint64_t ticksDelivered() const { return ticksDelivered_; }

signals:
    void tickDelivered();
    void trackedSetRebuilt();
    // "Desktop Window" in a page's Tools menu.
    void desktopWindowRequested();

protected:
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void onHotKey(int key);

    ProgramState& state_;
    PageFactory pages_;
    CPageDlg* curPage_ = nullptr;
    SelectionTracker tracker_;
    ClassicView view_;
    uint32_t timerId_ = 0;
    PageId page_ = PageId::SatList;
    std::string dataFolder_;

    QBasicTimer timer_;
    int timerIntervalMs_ = 0;
    QMenuBar* menuBar_ = nullptr;
    std::unique_ptr<ArrowHotKeys> hotKeys_;
    bool created_ = false;
    bool shutDownDone_ = false;
    bool handedOver_ = false;
    uint64_t ticksDelivered_ = 0;
};

// Size of the frame's client area: the page, and the menu bar under it.
constexpr int kMenuBarHeight = 26;

}  // namespace orbilo
