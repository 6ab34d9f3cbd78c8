// The frame window: start-up, the ways of ending the program, page
// switching, the timer, hot keys, taps, focus, menus, About and help.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <QTimerEvent>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/time_text.h"
#include "passes/pass_db.h"
#include "ui/support/prefs_dlg_support.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"
#include "engine/magnetic_model.h"
#include "store/loc_db.h"
#include "store/sat_db.h"
#include "support/fake_system_services.h"
#include "ui/pages/map_view.h"
#include "ui/pages/page_factory.h"
#include "ui/pages/sat_list_view.h"
#include "ui/pages/sky_view.h"
#include "ui/platform/controls.h"
#include "ui/platform/help_window.h"
#include "ui/platform/modal_dialog.h"
#include "ui/platform/tab_control.h"
#include "ui/shell/commands.h"
#include "ui/shell/main_frame.h"

namespace orbilo {
namespace {

using test::FakeSystemServices;
using test::FileWriteWatch;
using test::RecordingPages;

// Menu actions carry their command number as object name, in decimal. findChild() searches
// submenus too and gives null when the current menus lack the command, which the menu test uses to
// check for absence.
QAction* menuAction(const CMainFrame& frame, int command) {
    return frame.menuBar()->findChild<QAction*>(QString::number(command));
}

// The ASSERT leaves just this helper, not the test that called it, so a test goes on after a
// missing action with the failure recorded.
void triggerCommand(const CMainFrame& frame, int command) {
    QAction* action = menuAction(frame, command);
    ASSERT_NE(action, nullptr) << command;
    action->trigger();
}

// The strip is part of the page shown, so look it up again after a page switch; a pointer from
// before it is no longer valid.
TabControl* viewTabs(const CMainFrame& frame) { return findControl<TabControl>(frame.curPage(), kIdTabStrip); }

// One satellite and one pass in the data folder, so that both databases
// have something to write back.
void seedDatabases() {
    // Writes through databases of its own that end with this function. Call it while a
    // FakeSystemServices exists and before the program state loads, or the state will not hold
    // these records.
    SatDB sats;
    SatRecord sat;
    std::strcpy(sat.name, "TESTSAT");
    sat.elements.noradId = 25544;
    bool isNew = false;
    ASSERT_TRUE(sats.addOrReplace(sat, isNew, true));
    sats.save();
    PassDB passes;
    PassRecord pass;
    pass.noradId = 25544;
    // Fills all the samples with rising times, 0.001 day or 86.4 seconds apart, so the record has
    // the shape of a real pass.
    for (int i = 0; i < kPassSamples; ++i) pass.samples[i].time = 2461000.5 + i * 0.001;
    ASSERT_TRUE(passes.insertSorted(pass));
    passes.save();
}

// Runs a frame on a fake system with an empty data folder. A test first seeds files or asks for
// recording pages if it needs them, then calls start().
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { test::qtApp(); }
    // The dialog handler may hold references to a test's local variables, so it is taken out
    // first. Then the frame goes, and its pending deletions run while the state and services are
    // still there.
    void TearDown() override {
        setModalDialogHandler({});
        frame.reset();
        test::runDeferredDeletes();
    }
    // The state is loaded before the frame is made, because the frame borrows its records.
    void start() {
        state.load();
        // Which kind of page to make is decided at each call, so recordPages() works before or
        // after start() and takes effect with the next page made.
        frame = std::make_unique<CMainFrame>(state, [this](PageId page, CMainFrame& f) {
            return recording ? recording->create(page, f) : createProgramPage(page, f);
        });
        // Attached before create(), so rebuilds during start-up are counted as well. Tests set the
        // counter to 0 before the step they measure.
        rebuilds.emplace(*frame);
        frame->create();
        frame->show();
    }
    // Clicks tab `to` of the shown page's strip and lets the old page go.
    void chooseTab(PageId to) {
        TabControl* tabs = viewTabs(*frame);
        ASSERT_NE(tabs, nullptr);
        // Taps the middle of the tab, so the switch takes the user's path through the strip and
        // not a direct switchPage(). After the pending deletions have run, the old page and this
        // strip are gone, so `tabs` must not be used again.
        test::tapAt(tabs, tabs->itemRect(pageIndex(to)).center());
        test::runDeferredDeletes();
    }

    // Pages that record the calls, made from the next page switch on; they
    // live as long as the fixture, longer than the frame.
    RecordingPages& recordPages() { return recording.emplace(); }
    test::RebuildCount& rebuildCount() { return *rebuilds; }

    // The frame is declared after the services, the state and the recorder, so it is destroyed
    // before the things it refers to.
    FakeSystemServices system;
    ProgramState state;
    std::optional<RecordingPages> recording;
    std::unique_ptr<CMainFrame> frame;
    std::optional<test::RebuildCount> rebuilds;
};

TEST_F(FrameTest, StartsWithoutFilesOnTheSatelliteListWithDefaults) {
    start();
    EXPECT_NE(dynamic_cast<CSatListView*>(frame->curPage()), nullptr);
    EXPECT_EQ(frame->page(), PageId::SatList);
    // The start values of the page timer: identifier 1, every 100 ms. A later test expects the
    // same interval for startTimer(-1).
    EXPECT_EQ(frame->timerId(), 1u);
    EXPECT_EQ(frame->timerIntervalMs(), 100);
    EXPECT_EQ(frame->satDb()->count(), 0);
    EXPECT_EQ(frame->passDb()->count(), 0);
    EXPECT_TRUE(magneticModelReady());
    EXPECT_EQ(frame->dataFolder(), system.folder().string());

    // The whole record is compared with freshly made defaults, so a field added to Prefs is
    // covered without a change here. setDefaults() takes the time, so it gets the program's own.
    Prefs defaults;
    defaults.setDefaults(state.now());
    EXPECT_EQ(std::memcmp(&frame->prefs(), &defaults, sizeof defaults), 0);
    const LocationRecord builtIn = builtInLocation();
    EXPECT_EQ(std::memcmp(&frame->observer().location, &builtIn, sizeof builtIn), 0);

    // The frame's records are the program state's, borrowed.
    EXPECT_EQ(&frame->clock(), &state.clock);
    // Addresses are compared, not values: a copy inside the frame would look equal now but miss
    // later changes to the state.
    EXPECT_EQ(&frame->prefs(), &state.prefs);
    EXPECT_EQ(&frame->observer(), &state.observer);
    EXPECT_EQ(frame->satDb(), &state.satDb());
    EXPECT_EQ(frame->windowTitle(), "Orbilo+");
}

TEST_F(FrameTest, MenusOfEachPageCarryTheirCommands) {
    start();
    // The common commands must be on all pages; the selection commands belong to page 0 alone.
    const std::vector<int> common = {kCmdObserverLocation, kCmdPreferences, kCmdExit, kCmdAbout, kCmdHelp};
    const std::vector<int> select = {kCmdSelectAll, kCmdSelectNone, kCmdInvertSelection, kCmdSelectAboveHorizon,
                                     kCmdDeleteSelected};
    for (int page = 0; page < kPageCount; ++page) {
        SCOPED_TRACE(page);
        frame->switchPage(*pageFromIndex(page));
        test::runDeferredDeletes();
        for (int command : common) EXPECT_NE(menuAction(*frame, command), nullptr) << command;
        // Compares presence with page == 0, so one line checks that the commands are there on page
        // 0 and missing on the others. The count below adds that page 0 has one top-level menu
        // more.
        for (int command : select) EXPECT_EQ(menuAction(*frame, command) != nullptr, page == 0) << command;
        EXPECT_EQ(frame->menuBar()->actions().size(), page == 0 ? 3 : 2);
    }
}

// Every way of ending the program writes the preferences, the passes and
// the satellites once, in that order, and releases the magnetic model.
TEST(FrameEnding, EachWayWritesTheFilesOnceInOrder) {
    // Not a FrameTest, because each way of ending needs a system, files, state and frame of its
    // own.
    test::qtApp();
    // `endsBeforeDestruction` says whether end() itself shuts the program down. The last way does
    // nothing, so there the writing is left to the frame's destructor.
    struct Way {
        const char* name;
        std::function<void(CMainFrame&)> end;
        bool endsBeforeDestruction;
    };
    const Way ways[] = {
        {"Exit", [](CMainFrame& f) { triggerCommand(f, kCmdExit); }, true},
        {"minimise with xButton 0", [](CMainFrame& f) { f.setWindowState(Qt::WindowMinimized); }, true},
        {"close request", [](CMainFrame& f) { f.close(); }, true},
        {"frame destroyed", [](CMainFrame&) {}, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        FakeSystemServices system;
        seedDatabases();
        ProgramState state;
        state.load();
        auto frame = std::make_unique<CMainFrame>(state, createProgramPage);
        frame->create();
        frame->show();
        frame->curPage()->setFocus();
        // Starts watching after seeding and start-up, so only files written by the ending are
        // seen.
        FileWriteWatch watch(system.folder());
        way.end(*frame);
        EXPECT_EQ(frame->isShutDown(), way.endsBeforeDestruction);
        EXPECT_EQ(frame->isVisible(), !way.endsBeforeDestruction);
        // Also destroys frames that have already shut down. They must not write again, or a file
        // would appear twice in the list below.
        frame.reset();
        test::runDeferredDeletes();
        EXPECT_EQ(watch.writtenDataFiles(), (std::vector<std::string>{"obPrefs.dat", "obPassDB.dat", "obSatDB.dat"}));
        EXPECT_FALSE(magneticModelReady());
    }
}

// Enter does not close a main window: on every page, whatever has the focus,
// the program goes on and writes nothing.
TEST_F(FrameTest, EnterOnAnyPageKeepsTheProgramRunning) {
    seedDatabases();
    start();
    FileWriteWatch watch(system.folder());
    for (int page = 0; page < kPageCount; ++page) {
        SCOPED_TRACE(page);
        frame->switchPage(*pageFromIndex(page));
        test::runDeferredDeletes();
        // Kept to compare with after the key presses: nothing in this turn switches pages, so the
        // same page object has to be shown at the end.
        CPageDlg* shown = frame->curPage();
        shown->setFocus();
        // The keys go to the page and to the widget it passes its focus to. A page without a focus
        // proxy gives null, which is skipped.
        for (QWidget* target : {static_cast<QWidget*>(shown), shown->focusProxy()}) {
            if (!target) continue;
            for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
                // A new event for each press, as an event keeps the accepted mark of its last
                // receiver. sendEvent() delivers it at once, without the event queue.
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(target, &press);
            }
        }
        // Lets a page that was marked for deletion really go before the checks.
        test::runDeferredDeletes();
        EXPECT_FALSE(frame->isShutDown());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->curPage(), shown);
    }
    EXPECT_TRUE(watch.writtenDataFiles().empty());
}

TEST_F(FrameTest, MinimisingWithSmartMinimizeKeepsRunning) {
    seedDatabases();
    start();
    // With xButton 0, as in the test above, the same minimising ends the program; 1 keeps it
    // running with its timer and writes no file.
    frame->prefs().xButton = 1;
    FileWriteWatch watch(system.folder());
    frame->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(frame->isShutDown());
    EXPECT_EQ(frame->timerId(), 1u);
    EXPECT_TRUE(watch.writtenDataFiles().empty());
    frame->close();
    EXPECT_TRUE(frame->isShutDown());
    EXPECT_EQ(frame->timerId(), 0u);
    // The three files come with the close, which shows that the watch was working when it saw
    // nothing before.
    EXPECT_EQ(watch.writtenDataFiles().size(), 3u);
}

TEST_F(FrameTest, SwitchingCreatesAFreshPageEveryTime) {
    start();
    frame->switchPage(PageId::Map);
    // A QPointer turns null when its object is deleted, so the checks below prove that the old
    // page was destroyed and not merely hidden. chooseTab() runs the pending deletions, so the
    // result can be read right after it.
    QPointer<CPageDlg> firstMap = frame->curPage();
    EXPECT_NE(dynamic_cast<CMapView*>(firstMap.data()), nullptr);
    chooseTab(PageId::Sky);
    EXPECT_TRUE(firstMap.isNull());
    EXPECT_NE(dynamic_cast<CSkyView*>(frame->curPage()), nullptr);
    QPointer<CPageDlg> sky = frame->curPage();
    chooseTab(PageId::Map);
    EXPECT_TRUE(sky.isNull());
    EXPECT_NE(dynamic_cast<CMapView*>(frame->curPage()), nullptr);
    EXPECT_EQ(frame->page(), PageId::Map);
}

// A dialog, the pass list's "Sync" or an element update announce what they
// changed; the frame starts its tracked set afresh from the new state.
TEST_F(FrameTest, EveryAnnouncedChangeRebuildsTheTrackedSetOnce) {
    start();
    frame->switchPage(PageId::Map);
    test::runDeferredDeletes();
    // Goes through the signals as pointers to members, so all four are held to the same rule.
    for (auto change : {&ProgramState::timeChanged, &ProgramState::locationChanged, &ProgramState::preferencesChanged,
                        &ProgramState::satellitesChanged}) {
        // Reset for each signal: the 1 below then belongs to this signal alone. The slots have run
        // when emit returns, so the counter can be read at once.
        rebuildCount().rebuilds = 0;
        emit (state.*change)();
        EXPECT_EQ(rebuildCount().rebuilds, 1);
    }
    // Writing the record alone tells the frame nothing; the tracker takes the new latitude when
    // the change is announced. -0.5 is exact in binary, so plain equality is enough.
    state.observer.location.place.latitudeRad = -0.5;
    emit state.locationChanged();
    EXPECT_EQ(frame->tracker().engine().observerFrame().place.latitudeRad, -0.5);
    // Changed satellites also make the page anew, so that it shows them.
    QPointer<CPageDlg> before = frame->curPage();
    emit state.satellitesChanged();
    test::runDeferredDeletes();
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(frame->page(), PageId::Map);
}

TEST_F(FrameTest, TabSwitchesRebuildTheTrackedSetAsTheTableSays) {
    RecordingPages& pages = recordPages();
    start();
    // rebuilds[from][to]
    const int rebuilds[4][4] = {{0, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}};
    // Rows and columns are page indexes. Going from page 0 to another page rebuilds once, and so
    // does going from 1 or 2 to 3; the rest do not. For example, rebuilds[1][3] is 1 and
    // rebuilds[3][1] is 0. A new page needs a new row and column.
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            frame->switchPage(*pageFromIndex(from));
            test::runDeferredDeletes();
            CPageDlg* before = frame->curPage();
            const size_t created = pages.log.created.size();
            // The switchPage() that set up `from` may have rebuilt the set itself; clearing the
            // counter here leaves just the tab tap to be measured.
            rebuildCount().rebuilds = 0;
            chooseTab(*pageFromIndex(to));
            EXPECT_EQ(rebuildCount().rebuilds, rebuilds[from][to]);
            EXPECT_EQ(frame->page(), *pageFromIndex(to));
            // The chosen tab of the page shown is its own one again.
            EXPECT_EQ(viewTabs(*frame)->currentIndex(), to);
            // Tapping the tab of the page already shown must keep the same page object and make no
            // new one.
            if (from == to) {
                EXPECT_EQ(frame->curPage(), before);
                EXPECT_EQ(pages.log.created.size(), created);
            } else {
                EXPECT_EQ(pages.log.created.back(), *pageFromIndex(to));
            }
        }
    }
}

TEST_F(FrameTest, OnlyItsOwnTimerReachesThePage) {
    RecordingPages& pages = recordPages();
    start();
    // The real timer is running since start(), so anything it logged is dropped first.
    pages.log.ticks.clear();
    // Tries a wrong identifier by both routes, a direct call and a Qt timer event. Neither may
    // reach the page.
    frame->onTimer(7);
    QTimerEvent foreign(12345);
    QApplication::sendEvent(frame.get(), &foreign);
    EXPECT_TRUE(pages.log.ticks.empty());
    frame->onTimer(CMainFrame::kTimerId);
    EXPECT_EQ(pages.log.ticks, std::vector<uint32_t>{1u});

    // The running timer delivers identifier 1.
    pages.log.ticks.clear();
    QEventLoop loop;
    // 350 ms leave room for about three ticks of 100 ms. The check asks for at least one, so a
    // slow machine does not fail it.
    QTimer::singleShot(350, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_FALSE(pages.log.ticks.empty());
    for (uint32_t id : pages.log.ticks) EXPECT_EQ(id, 1u);
}

TEST_F(FrameTest, StartTimerRestartsIdentifierOne) {
    start();
    // The argument is the interval in milliseconds, not an identifier: the timer stays number 1
    // and now runs every 2 ms. A value of -1 gives the usual 100 ms, and after shutDown() the
    // identifier is 0.
    frame->startTimer(2);
    EXPECT_EQ(frame->timerId(), 1u);
    EXPECT_EQ(frame->timerIntervalMs(), 2);
    frame->startTimer(-1);
    EXPECT_EQ(frame->timerIntervalMs(), 100);
    frame->shutDown();
    EXPECT_EQ(frame->timerId(), 0u);
}

TEST_F(FrameTest, ArrowKeysGoToThePageFromAnywhere) {
    RecordingPages& pages = recordPages();
    start();
    // Qt reports a focus widget only within the active window, so the frame is made active before
    // the focus is checked.
    QApplication::setActiveWindow(frame.get());
    frame->setFocus();
    // The frame hands the focus on to the page.
    EXPECT_EQ(QApplication::focusWidget(), frame->curPage());
    // The page gets the program's own key codes, not Qt's: up 38, down 40, left 37, right 39, in
    // the order pressed here.
    for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) test::pressKey(frame.get(), key);
    EXPECT_EQ(pages.log.hotKeys, (std::vector<int>{38, 40, 37, 39}));

    // Inside a dialog, a text field keeps its arrows; a button does not.
    ModalDialog dialog(frame.get(), 999, "Test", QSize(100, 60));
    QLineEdit* field = addEdit(&dialog, 1001, QRect(4, 4, 80, 20));
    PushButton* button = addPushButton(&dialog, 1002, "B", QRect(4, 30, 40, 20));
    field->setText("abcd");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    // Puts the cursor after "abcd". The left arrow then has somewhere to go, and 3 shows that the
    // field itself used the key.
    field->setCursorPosition(4);
    pages.log.hotKeys.clear();
    test::pressKey(&dialog, Qt::Key_Left);
    EXPECT_TRUE(pages.log.hotKeys.empty());
    EXPECT_EQ(field->cursorPosition(), 3);
    // With the focus on a button, the down arrow passes through the dialog to the page behind it
    // and arrives as 40.
    button->setFocus();
    test::pressKey(&dialog, Qt::Key_Down);
    EXPECT_EQ(pages.log.hotKeys, std::vector<int>{40});
}

TEST_F(FrameTest, MapAndSkyHandEveryTapToThePageFirst) {
    RecordingPages& pages = recordPages();
    start();
    frame->switchPage(PageId::Map);
    TabControl* tabs = viewTabs(*frame);
    // A point on the strip but on none of its tabs, so the page gets the tap and the current tab
    // stays. The recorded position is the one tapped, in the strip's own coordinates.
    test::tapAt(tabs, QPoint(50, 60));
    ASSERT_EQ(pages.log.taps.size(), 1u);
    EXPECT_EQ(pages.log.taps[0].flags, kTapLeftButton);
    EXPECT_EQ(pages.log.taps[0].x, 50);
    EXPECT_EQ(pages.log.taps[0].y, 60);
    EXPECT_EQ(tabs->currentIndex(), pageIndex(PageId::Map));
    EXPECT_EQ(frame->page(), PageId::Map);

    // A tap on a tab reaches the page too, then switches.
    chooseTab(PageId::Sky);
    // One tap from before and one on the tab: the page was told first, and the switch still took
    // place.
    EXPECT_EQ(pages.log.taps.size(), 2u);
    EXPECT_EQ(frame->page(), PageId::Sky);

    // The satellite list's plain strip hands nothing over.
    chooseTab(PageId::SatList);
    // The log runs on across page switches, so it is emptied to leave just the tap that follows.
    pages.log.taps.clear();
    test::tapAt(viewTabs(*frame), QPoint(50, 60));
    EXPECT_TRUE(pages.log.taps.empty());
}

TEST_F(FrameTest, AboutBoxShowsVersionAndBuild) {
    start();
    QString caption, version;
    // The handler takes the user's part: it reads the dialog and answers OK, so the command
    // returns without waiting. If the label is missing, `version` stays empty and the last check
    // fails.
    setModalDialogHandler([&](ModalDialog& d) {
        caption = d.windowTitle();
        if (auto* label = findControl<QLabel>(&d, 1058)) version = label->text();
        return kResultOk;
    });
    triggerCommand(*frame, kCmdAbout);
    EXPECT_EQ(caption, "Orbilo+");
    EXPECT_EQ(version.toStdString(), "v1.3  (Bld:" + buildId() + ")");
}

TEST_F(FrameTest, HelpOpensTheDocumentAtThePagesAnchor) {
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // help reads it. It holds just one of the four anchors; the test checks the address the window
    // was sent to, not the place it scrolled to.
    std::ofstream(system.folder() / "OrbiloRezi.htm") << "<html><body><a name=\"mapview\">Map</a></body></html>";
    start();
    const std::pair<PageId, const char*> anchors[] = {
        {PageId::SatList, "satlistview"}, {PageId::Map, "mapview"}, {PageId::Sky, "skyview"}, {PageId::PassList, "passlistview"}};
    for (auto [page, anchor] : anchors) {
        frame->switchPage(page);
        triggerCommand(*frame, kCmdHelp);
        ASSERT_NE(helpWindow(), nullptr);
        EXPECT_EQ(helpWindow()->source().fragment(), anchor);
        EXPECT_EQ(helpWindow()->source().fileName(), "OrbiloRezi.htm");
    }
    // Closing the frame has to take the help window with it.
    frame->close();
    EXPECT_EQ(helpWindow(), nullptr);
}

// Without a document in the data folder, help takes the one beside the
// program; where there is none at all, it says where it looked.
TEST_F(FrameTest, HelpComesFromBesideTheProgramOrSaysWhereItLooked) {
    test::RecordedMessages messages;
    const std::filesystem::path program = system.folder() / "bin";
    std::filesystem::create_directories(program);
    // The data folder has no document and the program's folder is its "bin" subfolder, so the
    // places searched can be told apart.
    system.setProgramFolder(program.string());
    start();
    triggerCommand(*frame, kCmdHelp);
    EXPECT_EQ(helpWindow(), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Names the places in the order searched: the data folder, the program's folder, then
    // share/orbilo next to "bin".
    EXPECT_EQ(messages.shown[0].text, "Cannot find the help document OrbiloRezi.htm in " + system.folder().string() +
                                          ", " + program.string() + " and " + system.folder().string() +
                                          "/share/orbilo.");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);

    std::ofstream(program / "OrbiloRezi.htm") << "<html><body><a name=\"satlistview\">Sat</a></body></html>";
    // The same frame asks again and now finds the document, so an earlier failure is not
    // remembered.
    triggerCommand(*frame, kCmdHelp);
    ASSERT_NE(helpWindow(), nullptr);
    // Both folders would give the same file name, so the full path is compared to show which
    // document was opened.
    EXPECT_EQ(helpWindow()->source().toLocalFile().toStdString(), (program / "OrbiloRezi.htm").string());
    // Still the one message from the first try: the successful one adds none.
    EXPECT_EQ(messages.shown.size(), 1u);
    frame->close();
}

}  // namespace
}  // namespace orbilo
