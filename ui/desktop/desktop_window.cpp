/*
 * Runs the desktop window: it builds the menus, the tool bar and the status bar and keeps them and
 * the docked views in step with the program state. A timer and the state's change signals lead to
 * tick, which reads program time once and hands it to the time field, the status bar and the
 * registered views. Commands that set the time change the state and emit its signal instead of
 * writing to the widgets. View options are held here and announced by viewOptionsChanged. The
 * window ends by closeEvent, which shuts the state down, or is first released by handOver, which
 * leaves the state running.
 */
#include "ui/desktop/desktop_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <cmath>

#include "engine/system_services.h"
#include "store/loc_db.h"
#include "ui/desktop/system_zone.h"
#include "ui/dialogs/obs_loc_dlg.h"
#include "ui/dialogs/prefs_dlg.h"
#include "ui/dialogs/set_time_dlg.h"
#include "ui/dialogs/set_time_logic.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/help_window.h"
#include "ui/platform/modal_dialog.h"
#include "ui/shell/about_dlg.h"
#include "ui/shell/element_update_command.h"
#include "ui/shell/import_command.h"
#include "ui/shell/program_icon.h"

namespace orbilo {

namespace {

constexpr const char* kHelpAnchor = "desktop";
// Pairs of label and patterns parted by bars, with two bars at the end: the form of MFC file
// dialogs, not Qt's own filter syntax.
constexpr const char* kImportFilter = "Element Files (*.tle;*.txt;*.json;*.csv;*.xml)|*.tle;*.txt;*.json;*.csv;*.xml|"
                                      "All Files (*.*)|*.*||";

// The 'g' format drops trailing zeros, so a rate of 1.0 reads as 1 and not 1.00.
QString rateText(double rate) { return QString::number(rate, 'g', 3) + "\u00d7"; }

}  // namespace

// The order matters: the options are loaded first because the menus take their check marks from
// them, and the signals and the timer come last because their handlers write to the widgets.
CDesktopWindow::CDesktopWindow(ProgramState& state, DesktopSettings& settings)
    : state_(state),
      settings_(settings),
      options_(settings.viewOptions()),
      current_(settings.currentSatellite()),
      chosen_(current_) {
    setWindowTitle("Orbilo+");
    setWindowIcon(programIcon());
    setObjectName("desktopWindow");
    setDockNestingEnabled(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    resize(1280, 800);

    buildMenus();
    buildToolBar();
    buildStatusBar();
    pickCurrentSatellite();

    connect(&state_, &ProgramState::locationChanged, this, [this] { fillLocations(); });
    // Connected before the tick below: Qt calls slots in the order of connection, so that tick
    // already sees the satellite picked here.
    connect(&state_, &ProgramState::satellitesChanged, this, [this] { pickCurrentSatellite(); });
    for (auto change : {&ProgramState::timeChanged, &ProgramState::locationChanged, &ProgramState::preferencesChanged,
                        &ProgramState::satellitesChanged})
        connect(&state_, change, this, [this] { tick(); });

    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &CDesktopWindow::tick);
    timer_->start(kTickMs);
}

CDesktopWindow::~CDesktopWindow() = default;

// The name must be unique and stay the same between runs, because saveState and restoreState know
// docks by it. It must also end in "View", since openHelp cuts off the last four characters.
QDockWidget* CDesktopWindow::addView(const QString& title, const QString& name, QWidget* widget,
                                     Qt::DockWidgetArea area) {
    auto* dock = new QDockWidget(title, this);
    dock->setObjectName(name);
    dock->setWidget(widget);
    addDockWidget(area, dock);
    QAction* toggle = dock->toggleViewAction();
    // Inserting before the separator lists the toggles at the top of the menu, in the order of the
    // addView calls.
    viewMenu_->insertAction(viewsEnd_, toggle);
    // A widget that is no DesktopView is docked all the same, but gets no ticks and is not asked
    // by busy.
    if (auto* view = dynamic_cast<DesktopView*>(widget)) views_.push_back(view);
    return dock;
}

// Puts a command just above the separator before Exit. The action comes back unconnected, so the
// caller has to give it its effect.
QAction* CDesktopWindow::addFileCommand(const QString& text) {
    auto* action = new QAction(text, fileMenu_);
    fileMenu_->insertAction(fileEnd_, action);
    return action;
}

void CDesktopWindow::buildMenus() {
    QMenu* file = fileMenu_ = menuBar()->addMenu("&File");
    file->addAction("&Import Elements...", QKeySequence("Ctrl+I"), this, &CDesktopWindow::importElements);
    file->addAction("&Update Elements...", QKeySequence("Ctrl+U"), this,
                    [this] { runElementUpdateDialogs(state_, this, DownloadLimits{}); });
    // Kept as the mark before which addFileCommand inserts; viewsEnd_ does the same for the dock
    // toggles.
    fileEnd_ = file->addSeparator();
    file->addAction("E&xit", QKeySequence::Quit, this, &QWidget::close);

    viewMenu_ = menuBar()->addMenu("&View");
    viewsEnd_ = viewMenu_->addSeparator();
    // Makes a checkable item for one boolean option, named by a pointer to member. The check mark
    // is set before the signal is connected, so building the menu does not count as a change. The
    // inner lambda copies the pointer, because it outlives this function.
    auto option = [this](const QString& text, bool DesktopViewOptions::*member) {
        QAction* action = viewMenu_->addAction(text);
        action->setCheckable(true);
        action->setChecked(options_.*member);
        connect(action, &QAction::toggled, this, [this, member](bool on) { setViewOption(member, on); });
        return action;
    };
    option("&Follow Current Satellite", &DesktopViewOptions::followCurrent)->setShortcut(QKeySequence("Ctrl+F"));
    option("Other Satellites' &Footprints", &DesktopViewOptions::otherFootprints);
    option("Show &Whole Database", &DesktopViewOptions::wholeDatabase)->setShortcut(QKeySequence("Ctrl+W"));
    option("Latitude and Longitude &Grid", &DesktopViewOptions::grid);
    viewMenu_->addSeparator();
    // An action group is exclusive by default, so checking one of the two unchecks the other.
    auto* zones = new QActionGroup(this);
    utcAction_ = viewMenu_->addAction("Times in &UTC");
    localAction_ = viewMenu_->addAction("Times in &Local Time");
    for (QAction* a : {utcAction_, localAction_}) {
        a->setCheckable(true);
        zones->addAction(a);
    }
    (options_.timeDisplay == TimeDisplay::Utc ? utcAction_ : localAction_)->setChecked(true);
    // Uses triggered and not toggled, which would also fire for the action that loses its check
    // mark.
    connect(utcAction_, &QAction::triggered, this, [this] { setTimeDisplay(TimeDisplay::Utc); });
    connect(localAction_, &QAction::triggered, this, [this] { setTimeDisplay(TimeDisplay::Local); });
    viewMenu_->addSeparator();
    // The window only asks for the change; whoever receives the signal carries it out.
    viewMenu_->addAction("&Classic Window", QKeySequence("Ctrl+Shift+C"), this,
                         [this] { emit classicWindowRequested(); });

    QMenu* tools = menuBar()->addMenu("&Tools");
    tools->addAction("Observer &Location...", QKeySequence("Ctrl+L"), this, [this] {
        CObsLocDlg dialog(this, state_);
        runModal(dialog);
    });
    tools->addAction("&Preferences...", QKeySequence::Preferences, this, [this] {
        CPrefsDlg dialog(this, state_, 0);
        runModal(dialog);
    });
    tools->addAction("Program &Time...", QKeySequence("Ctrl+T"), this, [this] {
        CSetTimeDlg dialog(this, state_);
        runModal(dialog);
    });
    tools->addAction("&Real Time", QKeySequence("Ctrl+R"), this, [this] {
        // Rate 1 with a time of 0.0 returns to the present moment. As after the other setTime
        // calls in this window, timeChanged is emitted by hand, and that signal brings the tick.
        state_.setTime(1.0, 0.0);
        emit state_.timeChanged();
    });
    tools->addSeparator();
    QAction* alerts = tools->addAction("Pass &Alerts");
    alerts->setCheckable(true);
    alerts->setChecked(options_.alerts);
    alerts->setToolTip("A desktop notification before a selected satellite rises, while program time is real time");
    connect(alerts, &QAction::toggled, this, [this](bool on) { setViewOption(&DesktopViewOptions::alerts, on); });
    tools->addAction("Alert &Minutes Before...", this, [this] {
        bool ok = false;
        const int minutes = QInputDialog::getInt(this, "Pass Alerts", "Minutes before the rise:", options_.alertMinutes,
                                                 1, 120, 1, &ok);
        // On Cancel getInt returns the value it started with, so only the flag tells whether the
        // user agreed.
        if (!ok) return;
        // Changes a copy, because setViewOptions compares with options_ and would stay silent if
        // that had been altered already.
        DesktopViewOptions o = options_;
        o.alertMinutes = minutes;
        setViewOptions(o);
    });

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction("&Help", QKeySequence::HelpContents, this, &CDesktopWindow::openHelp);
    help->addAction("&About Orbilo+...", this, [this] {
        CAboutDlg about(this);
        runModal(about);
    });
}

void CDesktopWindow::buildToolBar() {
    QToolBar* bar = addToolBar("Time and Place");
    // The tool bar needs an object name as the docks do, or saveState cannot record its place.
    bar->setObjectName("timeBar");
    bar->addWidget(new QLabel(" Program time: "));
    timeEdit_ = new QLineEdit;
    timeEdit_->setObjectName("programTime");
    timeEdit_->setToolTip("Program time; type a date and time (2026-11-10 21:34) and press Enter to go there");
    // Measured for the longer form with a zone offset, so the field fits both time displays.
    timeEdit_->setFixedWidth(fontMetrics().horizontalAdvance("2026-11-10 21:34:05 +01:00") + 16);
    // Only Enter sets the time; leaving the field discards what was typed at the next tick whose
    // text differs from the last one shown.
    connect(timeEdit_, &QLineEdit::returnPressed, this, &CDesktopWindow::typeTime);
    bar->addWidget(timeEdit_);
    QAction* realTime = bar->addAction("Real Time");
    realTime->setToolTip("Return program time to the present moment at its real pace");
    connect(realTime, &QAction::triggered, this, [this] {
        state_.setTime(1.0, 0.0);
        emit state_.timeChanged();
    });
    bar->addWidget(new QLabel("  Rate: "));
    rateList_ = new QComboBox;
    rateList_->setObjectName("rate");
    for (const double rate : SetTimeLogic::kRates) rateList_->addItem(rateText(rate));
    rateList_->setToolTip("How fast program time runs");
    // The activated signal comes only from the user's own pick, so the index that showTime sets
    // does not return as a new rate.
    connect(rateList_, &QComboBox::activated, this, &CDesktopWindow::setRate);
    bar->addWidget(rateList_);
    bar->addSeparator();
    bar->addWidget(new QLabel(" Observer: "));
    locations_ = new QComboBox;
    locations_->setObjectName("location");
    locations_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(locations_, &QComboBox::activated, this, &CDesktopWindow::chooseLocation);
    bar->addWidget(locations_);
    fillLocations();
}

void CDesktopWindow::buildStatusBar() {
    statusTime_ = new QLabel;
    statusObserver_ = new QLabel;
    statusWarning_ = new QLabel;
    statusWarning_->setStyleSheet("color: #b35900; font-weight: bold;");
    updateButton_ = new QPushButton("Update Elements...");
    connect(updateButton_, &QPushButton::clicked, this,
            [this] { runElementUpdateDialogs(state_, this, DownloadLimits{}); });
    statusBar()->addWidget(statusTime_);
    statusBar()->addWidget(statusObserver_, 1);
    // Permanent widgets stay visible while showMessage displays a passing message, such as the one
    // in typeTime.
    statusBar()->addPermanentWidget(statusWarning_);
    statusBar()->addPermanentWidget(updateButton_);
    statusWarning_->hide();
    updateButton_->hide();
}

// Rebuilds the list from the location file. Row numbers must equal the file's record numbers,
// because chooseLocation and prefs.curLocation use them as such; skipping or sorting entries here
// would select the wrong place.
void CDesktopWindow::fillLocations() {
    const QSignalBlocker quiet(locations_);
    locations_->clear();
    FileLocDB list;
    list.load();
    for (int i = 0; i < list.count(); ++i) {
        LocationRecord record;
        list.get(i, record);
        locations_->addItem(QString::fromStdU16String(locationName(record)));
    }
    locations_->setCurrentIndex(state_.prefs.curLocation);
}

void CDesktopWindow::chooseLocation(int index) {
    FileLocDB list;
    list.load();
    LocationRecord record;
    // The file is read again at each choice, so a row may no longer have its record; the location
    // then stays as it is.
    if (!list.get(index, record)) return;
    state_.setLocation(static_cast<int16_t>(index), record);
}

// Goes to the typed moment, which is read in the displayed time zone unless the text names its
// own.
void CDesktopWindow::typeTime() {
    const std::optional<JulianDate> typed =
        readDesktopTime(timeEdit_->text().toStdString(), options_.timeDisplay, localOffsetHours);
    if (!typed) {
        statusBar()->showMessage("Not a date and time: type it as 2026-11-10 21:34 or 2026-11-10T21:34:00Z", 8000);
        // With the remembered text gone, showTime is sure to see a difference and puts program
        // time back once the field has lost the focus.
        shownTime_.clear();
        return;
    }
    // A rate that was set survives the jump: at rate 10 the program runs on at 10 from the typed
    // moment. From real time it goes on at 1.
    state_.setTime(state_.clock.isRealtime() ? 1.0 : state_.clock.rate, *typed);
    emit state_.timeChanged();
}

void CDesktopWindow::setRate(int index) {
    if (index < 0 || index >= static_cast<int>(SetTimeLogic::kRates.size())) return;
    const double rate = SetTimeLogic::kRates[index];
    // Starts the new rate from the program time of this moment, so the pace changes without a
    // jump.
    state_.setTime(rate, state_.now());
    emit state_.timeChanged();
}

void CDesktopWindow::setViewOption(bool DesktopViewOptions::*option, bool on) {
    options_.*option = on;
    emit viewOptionsChanged();
    tick();
}

// Equal options end here without a signal, and the new ones are stored before it is emitted, so a
// listener that passes the same options back causes no loop. There is no tick here, unlike in
// setViewOption.
void CDesktopWindow::setViewOptions(const DesktopViewOptions& options) {
    if (options == options_) return;
    options_ = options;
    emit viewOptionsChanged();
}

void CDesktopWindow::setTimeDisplay(TimeDisplay display) {
    options_.timeDisplay = display;
    shownTime_.clear();
    emit viewOptionsChanged();
    tick();
}

// Keeps two numbers: chosen_ is what the user asked for, current_ what is shown now. The choice is
// stored even when the satellite is already current, because pickCurrentSatellite may have put it
// there as a substitute, and now it is the user's own.
void CDesktopWindow::setCurrentSatellite(int32_t noradId) {
    chosen_ = noradId;
    if (noradId == current_) return;
    current_ = noradId;
    emit currentSatelliteChanged(noradId);
    tick();
}

// The satellite the user chose last is current while it is in the
// database and selected; otherwise the first selected one takes its place.
void CDesktopWindow::pickCurrentSatellite() {
    if (state_.isShutDown()) return;
    const SatDB& db = state_.satDb();
    SatRecord record;
    int32_t chosen = 0;
    // Leaves chosen_ untouched, so the user's satellite comes back later. If 25544 is chosen and
    // then deselected, the first selected satellite becomes current; when the database next
    // changes with 25544 selected again, it is current once more.
    if (chosen_ != 0 && db.getById(record, db.findById(chosen_)) && record.selected) chosen = chosen_;
    // Stops at the first selected record; if there is none, the result stays 0, which means no
    // current satellite.
    for (int16_t i = 0; i < db.count() && chosen == 0; ++i)
        if (db.getById(record, i) && record.selected) chosen = record.elements.noradId;
    if (chosen != current_) {
        current_ = chosen;
        emit currentSatelliteChanged(current_);
    }
}

void CDesktopWindow::tick() {
    // After the shutdown the database must not be read, and a late timer beat or signal can still
    // arrive here.
    if (state_.isShutDown()) return;
    // Read once, so that the time field and the views all show the same moment.
    const JulianDate now = state_.now();
    showTime(now);
    showStatus(now);
    for (DesktopView* view : views_) view->showAt(now);
}

// Covers only what the views report; an open dialog of the window does not count.
bool CDesktopWindow::busy() const {
    for (const DesktopView* view : views_)
        if (view->busy()) return true;
    return false;
}

void CDesktopWindow::showTime(JulianDate now) {
    const std::string text = desktopTimeText(now, options_.timeDisplay, localOffsetHours);
    // A field with the focus is left alone so that ticks do not overwrite typing. Comparing the
    // text first spares a setText on ticks within the same second.
    if (!timeEdit_->hasFocus() && text != shownTime_) {
        timeEdit_->setText(QString::fromStdString(text));
        shownTime_ = text;
    }
    statusTime_->setText(QString::fromStdString(text) + (state_.clock.isRealtime() ? "" : "  (set)"));
    const double rate = state_.clock.isRealtime() ? 1.0 : state_.clock.rate;
    // While the list is open, setting the index would move the highlight under the user's hand.
    if (!rateList_->view()->isVisible()) {
        const QSignalBlocker quiet(rateList_);
        rateList_->setCurrentIndex(SetTimeLogic::rateIndexFor(rate));
    }
}

// Program time is not used: the age of the elements goes by the device clock, so setting program
// time far ahead brings no warning.
void CDesktopWindow::showStatus(JulianDate) {
    const LocationRecord& here = state_.observer.location;
    statusObserver_->setText("  " + QString::fromStdU16String(locationName(here)) + "  " +
                             QString::fromStdString(placeText(here.place)));
    const SatDB& db = state_.satDb();
    SatRecord record;
    // With no current satellite, or one that is gone from the database, the warning is empty, and
    // the label and the update button are both hidden.
    const bool known = current_ != 0 && db.getById(record, db.findById(current_));
    const std::string warning = staleElementsWarning(known ? &record : nullptr, state_.deviceTime());
    // Read as the system's 8-bit encoding because the text contains the satellite's name from its
    // record; the place text above is read as UTF-8.
    statusWarning_->setText(QString::fromLocal8Bit(warning.c_str()));
    statusWarning_->setVisible(!warning.empty());
    updateButton_->setVisible(!warning.empty());
}

// The help of the view that holds the keyboard focus ("mapView" opens at
// "desktopmap"), else of the window.
void CDesktopWindow::openHelp() {
    QString anchor = kHelpAnchor;
    // Climbs from the focused widget through its parents to the dock around it. With no focus, or
    // with the focus in the tool bar, it meets no dock and the window's own anchor stays.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* dock = qobject_cast<QDockWidget*>(w)) {
            anchor += dock->objectName().chopped(4).toLower();  // less "View"
            break;
        }
    }
    showProgramHelpOrTellWhy(anchor);
}

void CDesktopWindow::importElements() {
    if (state_.isShutDown()) return;
    const std::optional<std::string> path = askOpenFileName(this, kImportFilter);
    if (!path) return;
    importElementFileWithMessages(state_, *path);
    // Sent however the import ended; it leads to a new pick of the current satellite and a tick.
    emit state_.satellitesChanged();
}

// Call it after the views are added, since restoreState can only place docks that exist, and
// before the first show, when showEvent reads usesDefaultLayout_. The default arrangement is used
// when no layout was saved or Qt rejects the saved one.
void CDesktopWindow::restoreLayout() {
    const QByteArray geometry = settings_.geometry();
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    const QByteArray layout = settings_.layout();
    usesDefaultLayout_ = layout.isEmpty() || !restoreState(layout);
}

void CDesktopWindow::applyDefaultLayout() {
    // Does nothing until setDefaultLayout has supplied the function, which addDesktopViews does.
    if (defaultLayout_) defaultLayout_();
}

void CDesktopWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Later shows, for instance after hiding, must not undo sizes the user has changed since.
    if (shownOnce_) return;
    shownOnce_ = true;
    // Once the window has its size, the views take their shares of it.
    if (usesDefaultLayout_) QTimer::singleShot(0, this, &CDesktopWindow::applyDefaultLayout);
}

void CDesktopWindow::saveSettings() {
    settings_.setGeometry(saveGeometry());
    settings_.setLayout(saveState());
    settings_.setViewOptions(options_);
    // Saves the user's choice and not current_, so a satellite that only took its place does not
    // become the choice at the next start.
    settings_.setCurrentSatellite(chosen_);
    settings_.save();
}

// Releases the window while the program goes on: the ticks stop and the settings are written, but
// the state is not shut down. The flag makes a later closeEvent skip its own ending.
void CDesktopWindow::handOver() {
    handedOver_ = true;
    timer_->stop();
    saveSettings();
}

void CDesktopWindow::closeEvent(QCloseEvent* event) {
    if (!handedOver_) {
        // The timer stops first so that no further beat is due, and the settings are saved before
        // the state shuts down.
        timer_->stop();
        saveSettings();
        state_.shutDown();
        closeHelpWindow();
    }
    event->accept();
}


}  // namespace orbilo
