/*
 * Runs the classic window: one page at a time, made by the page factory, with a timer, arrow keys
 * and menu commands passed on to it. Changes signalled by the program state rebuild the tracked
 * set, and changed satellites also replace the page. create must run before shutDown has any
 * effect. The run ends either in shutDown, which also shuts the borrowed state down, or in
 * handOver, after which the frame no longer does so.
 */
#include "ui/shell/main_frame.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QTimerEvent>

#include "engine/system_services.h"
#include "store/data_folder.h"
#include "ui/platform/app_look.h"
#include "ui/platform/arrow_hot_keys.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/help_window.h"
#include "ui/platform/modal_dialog.h"
#include "ui/shell/about_dlg.h"
#include "ui/shell/page_dlg.h"
#include "ui/shell/program_icon.h"
#include "ui/state/tracking_inputs.h"

namespace orbilo {

namespace {
constexpr int kPageHeight = dluToPixelsY(168);
}  // namespace

CMainFrame::CMainFrame(ProgramState& state, PageFactory pages)
    : state_(state), pages_(std::move(pages)), tracker_(&state.satDb()) {
    setWindowTitle("Orbilo+");
    setWindowIcon(programIcon());
    setFont(dialogFont());
    setFixedSize(kScreenWidth, kPageHeight + kMenuBarHeight);
    setFocusPolicy(Qt::StrongFocus);
    // Whatever changes the time, the place or the preferences starts the
    // tracked set afresh; changed satellites also make the page anew, so
    // that it shows them.
    for (auto change : {&ProgramState::timeChanged, &ProgramState::locationChanged, &ProgramState::preferencesChanged})
        connect(&state_, change, this, &CMainFrame::rebuildTrackedSet);
    connect(&state_, &ProgramState::satellitesChanged, this, [this] {
        rebuildTrackedSet();
        // Before create there is no page to renew, and none is made here.
        if (curPage_) switchPage(page_);
    });
}

CMainFrame::~CMainFrame() {
    // Does nothing when closeEvent has already shut the program down, or after a hand-over, which
    // also leaves the help window open.
    shutDown();
    if (!handedOver_) closeHelpWindow();
}

void CMainFrame::create() {
    curPage_ = nullptr;
    created_ = true;
    dataFolder_ = systemServices().dataFolder();

    hotKeys_ = std::make_unique<ArrowHotKeys>(this, [this](int key) { onHotKey(key); });

    switchPage(PageId::SatList);
    timerId_ = 0;
    // Starts the timer at the default 100 ms, replacing an interval set while the first page was
    // being initialised.
    startTimer(-1);
}

void CMainFrame::switchPage(PageId page) {
    if (curPage_) {
        // Deleted once control is back in the event loop: the page may be
        // the one asking for the switch, from inside its own handler.
        CPageDlg* old = curPage_;
        // Cleared before the factory runs, so that a tick or key arriving in between finds no page
        // instead of the outgoing one.
        curPage_ = nullptr;
        old->hide();
        old->deleteLater();
    }
    curPage_ = pages_(page, *this);
    // Set before onInitDialog, so that a tracked set rebuilt from there is worked out for the new
    // page.
    page_ = page;
    curPage_->onInitDialog();
    curPage_->show();
    // Focus goes to the new page just when the window has it already, so a switch in the
    // background does not ask for it.
    if (hasFocus() || isActiveWindow()) curPage_->setFocus();
}

void CMainFrame::startTimer(int intervalMs) {
    if (timerId_ != 0) {
        timer_.stop();
        timerId_ = 0;
    }
    // Zero is kept as it is, and such a timer fires whenever the event loop has nothing else to
    // do.
    timerIntervalMs_ = intervalMs < 0 ? kDefaultTimerMs : intervalMs;
    timer_.start(timerIntervalMs_, this);
    timerId_ = kTimerId;
}

void CMainFrame::onTimer(uint32_t id) {
    // A stopped timer has id 0, so the test for 0 is needed to refuse an id of 0 that would
    // otherwise match.
    if (id != timerId_ || id == 0 || !curPage_) return;
    curPage_->tick(id);
    ++ticksDelivered_;
    emit tickDelivered();
}

void CMainFrame::timerEvent(QTimerEvent* event) {
    // Qt's id of the running timer differs from timerId_, the frame's own number, which is what
    // onTimer expects.
    if (event->timerId() == timer_.timerId()) onTimer(timerId_);
    else QWidget::timerEvent(event);
}

void CMainFrame::onHotKey(int key) {
    if (curPage_) curPage_->onHotKey(key);
}

void CMainFrame::handOver() {
    // From here on shutDown returns at once, so closing or destroying this frame leaves the
    // program state running.
    handedOver_ = true;
    if (timerId_ != 0) {
        timer_.stop();
        timerId_ = 0;
    }
}

void CMainFrame::shutDown() {
    if (!created_ || shutDownDone_ || handedOver_) return;
    // Set before the state shuts down: signals it sends meanwhile no longer rebuild the tracked
    // set, and satDb and passDb already give nullptr.
    shutDownDone_ = true;
    if (timerId_ != 0) {
        timer_.stop();
        timerId_ = 0;
    }
    // The tracker lets go of the satellite database before the state that owns it is shut down.
    tracker_.useDatabase(nullptr);
    state_.shutDown();
}

void CMainFrame::rebuildTrackedSet() {
    if (shutDownDone_) return;
    tracker_.rebuild(trackingInputs());
    emit trackedSetRebuilt();
}

TrackingInputs CMainFrame::trackingInputs() const {
    // The shown page takes part in choosing what is tracked, so the result holds for page_ as it
    // is at this call.
    return trackingInputsOf(state_, classicTrackWants(page_, state_.prefs), systemServices().tickCount());
}

void CMainFrame::exitProgram() { close(); }

void CMainFrame::closeEvent(QCloseEvent* event) {
    shutDown();
    if (!handedOver_) closeHelpWindow();
    event->accept();
}

void CMainFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // With "Exit" as the minimise action, minimising ends the program.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && state_.prefs.xButton == 0 && !shutDownDone_)
        exitProgram();
}

void CMainFrame::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (curPage_) curPage_->setFocus();
}

void CMainFrame::installMenuBar(const std::vector<Menu>& menus, CPageDlg* page) {
    if (menuBar_) {
        // May be the bar whose command led here.
        menuBar_->hide();
        menuBar_->deleteLater();
    }
    // The bar can outlive its page, since a switched-out page is deleted from the event loop; the
    // guarded pointer turns null then and the command is dropped.
    QPointer<CPageDlg> target(page);
    menuBar_ = buildMenuBar(this, menus, [target](int command) {
        if (target) target->onCommand(command);
    });
    menuBar_->setGeometry(0, kPageHeight, kScreenWidth, kMenuBarHeight);
    menuBar_->show();
}

void CMainFrame::showHelp(const QString& anchor) { showProgramHelpOrTellWhy(anchor); }

void CMainFrame::showAbout() {
    CAboutDlg about(this);
    runModal(about);
}

}  // namespace orbilo
