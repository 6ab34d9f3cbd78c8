#pragma once
// The frame window: owns the program clock, the preferences, the observer
// and the two databases for the whole run, starts up and shuts down in a
// fixed order, shows one page at a time under which the page's menu bar
// sits, and drives everything with one timer.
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
#include "ui/platform/menu_bar.h"

class QMenuBar;

namespace orbilo {

class ArrowHotKeys;
class CPageDlg;
class PassDB;
class SatDB;
class CMainFrame;

// Makes the page object of a page as a child of the frame, before its
// onInitDialog. The frame knows its pages only through this: the program hands
// in its own pages, tests hand in pages that record what they are given.
using PageFactory = std::function<CPageDlg*(PageId page, CMainFrame& frame)>;

class CMainFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr uint32_t kTimerId = 1;
    static constexpr int kDefaultTimerMs = 100;

    // pages must make a page for every PageId.
    explicit CMainFrame(PageFactory pages);
    ~CMainFrame() override;

    // The frame's start-up: state, stores, engines, hot keys, the satellite
    // list, timer. Missing or damaged data files start from defaults, so
    // nothing here fails.
    void create();

    // Destroys the shown page and creates the given one.
    void switchPage(PageId page);
    // Restarts timer 1 with the interval; a negative interval means 100 ms.
    void startTimer(int intervalMs);
    // A timer message: timer 1 goes to the page, any other id is not ours.
    void onTimer(uint32_t id);
    // Saves and releases everything; only the first call does anything.
    void shutDown();
    // Ends the program ("Exit", a page's OK action, minimising with xButton 0).
    void exitProgram();

    void showHelp(const QString& anchor);
    void showAbout();

    // The menu bar under the page; commands go to the page while it exists.
    void installMenuBar(const std::vector<Menu>& menus, CPageDlg* page);
    QMenuBar* menuBar() const { return menuBar_; }

    CPageDlg* curPage() const { return curPage_; }
    SatDB* satDb() const { return satDb_.get(); }
    PassDB* passDb() const { return passDb_.get(); }
    uint32_t timerId() const { return timerId_; }
    int timerIntervalMs() const { return timerIntervalMs_; }
    ProgramClock& clock() { return clock_; }
    Prefs& prefs() { return prefs_; }
    Observer& observer() { return observer_; }
    PageId page() const { return page_; }
    const std::string& dataFolder() const { return dataFolder_; }
    bool isShutDown() const { return shutDownDone_; }
    // Timer ticks that reached a page so far.
    uint64_t ticksDelivered() const { return ticksDelivered_; }

signals:
    void tickDelivered();

protected:
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void onHotKey(int key);

    PageFactory pages_;
    CPageDlg* curPage_ = nullptr;
    std::unique_ptr<SatDB> satDb_;
    std::unique_ptr<PassDB> passDb_;
    uint32_t timerId_ = 0;
    ProgramClock clock_;
    Prefs prefs_;
    Observer observer_;
    PageId page_ = PageId::SatList;
    std::string dataFolder_;

    QBasicTimer timer_;
    int timerIntervalMs_ = 0;
    QMenuBar* menuBar_ = nullptr;
    std::unique_ptr<ArrowHotKeys> hotKeys_;
    bool created_ = false;
    bool shutDownDone_ = false;
    uint64_t ticksDelivered_ = 0;
};

// The frame of the running program, or nullptr outside its lifetime.
CMainFrame* mainFrame();

// Size of the frame's client area: the page, and the menu bar under it.
constexpr int kMenuBarHeight = 26;

}  // namespace orbilo
