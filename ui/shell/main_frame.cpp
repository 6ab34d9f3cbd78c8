#include "ui/shell/main_frame.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QTimerEvent>

#include "engine/message_box.h"
#include "engine/system_services.h"
#include "passes/pass_db.h"
#include "store/app_state.h"
#include "store/data_folder.h"
#include "store/observer_startup.h"
#include "store/sat_db.h"
#include "tracking/visible_page.h"
#include "ui/platform/arrow_hot_keys.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/help_window.h"
#include "ui/platform/modal_dialog.h"
#include "ui/shell/about_dlg.h"
#include "ui/shell/app_services.h"
#include "ui/shell/page_dlg.h"
#include "ui/shell/program_icon.h"

namespace orbilo {

namespace {
CMainFrame* theFrame = nullptr;
constexpr int kPageHeight = dluToPixelsY(168);
constexpr const char* kHelpDocument = "OrbiloRezi.htm";

// Why help did not open: the document is unreadable where it was found, or
// none of the searched folders holds it.
std::string helpMissingText(const std::optional<std::string>& found, const std::vector<std::string>& searched) {
    if (found) return "Cannot read the help document " + *found + ".";
    std::string folders;
    for (size_t i = 0; i < searched.size(); ++i)
        folders += (i == 0 ? "" : i + 1 == searched.size() ? " and " : ", ") + searched[i];
    return std::string("Cannot find the help document ") + kHelpDocument + " in " + folders + ".";
}
}  // namespace

CMainFrame* mainFrame() { return theFrame; }

CMainFrame::CMainFrame(PageFactory pages) : pages_(std::move(pages)) {
    setWindowTitle("Orbilo+");
    setWindowIcon(programIcon());
    setFixedSize(kScreenWidth, kPageHeight + kMenuBarHeight);
    setFocusPolicy(Qt::StrongFocus);
}

CMainFrame::~CMainFrame() {
    shutDown();
    closeHelpWindow();
    if (created_) {
        setAppState(nullptr, nullptr, nullptr);
        if (theFrame == this) theFrame = nullptr;
    }
}

void CMainFrame::create() {
    curPage_ = nullptr;
    theFrame = this;
    setAppState(&clock_, &prefs_, &observer_);
    created_ = true;

    dataFolder_ = systemServices().dataFolder();

    observer_ = Observer{};
    readDeviceTimeZone();
    prefs_.setDefaults();
    prefs_.load();
    loadCurrentLocation();
    satDb_ = std::make_unique<SatDB>();
    satDb_->load();
    passDb_ = std::make_unique<PassDB>();
    passDb_->load();
    appServices().allocateEngines();

    hotKeys_ = std::make_unique<ArrowHotKeys>(this, [this](int key) { onHotKey(key); });

    switchPage(PageId::SatList);
    timerId_ = 0;
    startTimer(-1);
}

void CMainFrame::switchPage(PageId page) {
    if (curPage_) {
        // Deleted once control is back in the event loop: the page may be
        // the one asking for the switch, from inside its own handler.
        CPageDlg* old = curPage_;
        curPage_ = nullptr;
        old->hide();
        old->deleteLater();
    }
    curPage_ = pages_(page, *this);
    page_ = page;
    setVisiblePage(page);
    curPage_->onInitDialog();
    curPage_->show();
    if (hasFocus() || isActiveWindow()) curPage_->setFocus();
}

void CMainFrame::startTimer(int intervalMs) {
    if (timerId_ != 0) {
        timer_.stop();
        timerId_ = 0;
    }
    timerIntervalMs_ = intervalMs < 0 ? kDefaultTimerMs : intervalMs;
    timer_.start(timerIntervalMs_, this);
    timerId_ = kTimerId;
}

void CMainFrame::onTimer(uint32_t id) {
    if (id != timerId_ || id == 0 || !curPage_) return;
    curPage_->tick(id);
    ++ticksDelivered_;
    emit tickDelivered();
}

void CMainFrame::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_.timerId()) onTimer(timerId_);
    else QWidget::timerEvent(event);
}

void CMainFrame::onHotKey(int key) {
    if (curPage_) curPage_->onHotKey(key);
}

void CMainFrame::shutDown() {
    if (!created_ || shutDownDone_) return;
    shutDownDone_ = true;
    if (timerId_ != 0) {
        timer_.stop();
        timerId_ = 0;
    }
    prefs_.save();
    passDb_->save();
    passDb_.reset();
    satDb_->save();
    satDb_.reset();
    appServices().releaseEngines();
}

void CMainFrame::exitProgram() { close(); }

void CMainFrame::closeEvent(QCloseEvent* event) {
    shutDown();
    closeHelpWindow();
    event->accept();
}

void CMainFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // With "Exit" as the minimise action, minimising ends the program.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && prefs_.xButton == 0 && !shutDownDone_)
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
    QPointer<CPageDlg> target(page);
    menuBar_ = buildMenuBar(this, menus, [target](int command) {
        if (target) target->onCommand(command);
    });
    menuBar_->setGeometry(0, kPageHeight, kScreenWidth, kMenuBarHeight);
    menuBar_->show();
}

void CMainFrame::showHelp(const QString& anchor) {
    // Help that does not open says why; nothing else changes.
    const std::string program = systemServices().programFolder();
    const std::optional<std::string> document = locateResource(dataFolder_, program, kHelpDocument);
    if (document && showHelpDocument(QString::fromStdString(*document), anchor)) return;
    showMessage({"Orbilo+", helpMissingText(document, resourceFolders(dataFolder_, program)), MessageIcon::Warning,
                 MessageButtons::Ok, MessageAnswer::Ok});
}

void CMainFrame::showAbout() {
    CAboutDlg about(this);
    runModal(about);
}

}  // namespace orbilo
