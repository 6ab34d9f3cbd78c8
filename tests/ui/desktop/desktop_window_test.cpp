// The desktop window as a user meets it: its views in docks, the commands
// in its menus, program time typed in the toolbar, the observer chosen
// there, the warning of old elements, the classic window one menu choice
// away over the same program state, and the layout kept from one run to
// the next.
#include "ui/desktop/desktop_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "engine/constants.h"
#include "engine/iso_time.h"
#include "store/element_import.h"
#include "store/loc_db.h"
#include "support/fake_system_services.h"
#include "ui/desktop/desktop_views.h"
#include "ui/desktop/program_windows.h"
#include "ui/desktop/world_map_view.h"
#include "ui/pages/page_factory.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"

namespace orbilo {
namespace {

const JulianDate kEvening = *parseIsoTime("2026-11-10T21:34:00Z");

// The device clock and program time start at the same moment, so a test can move one of them and
// see which one a feature follows. The windows are made by open() and not in SetUp(), which lets a
// test prepare stored data first.
class DesktopWindowTest : public ::testing::Test, test::UsesQtApp {
protected:
    void SetUp() override {
        system.setLocal(2026, 11, 10, 21, 34, 0);
        system.setBiasMinutes(0);
        state.load();
        ASSERT_TRUE(importElementFile(state.satDb(), ORBILO_TEST_DATA_DIR "/sample.tle", nullptr).opened);
        state.startClock(0.0, kEvening);
    }
    void TearDown() override {
        // The windows work on state and settings, so they go first, and the deletions Qt has put
        // off are run while both still exist.
        windows.reset();
        test::runDeferredDeletes();
    }
    // The first tick fills the views, so callers can check their contents at once. The reference
    // holds only until the program switches to the classic window or the fixture drops its
    // windows.
    CDesktopWindow& open() {
        windows = std::make_unique<ProgramWindows>(state, settings, createProgramPage);
        CDesktopWindow& w = windows->showDesktop();
        w.resize(1280, 800);
        w.tick();
        return w;
    }
    // Looks one level deep, in the menus of the menu bar and not in submenus. The text must match
    // exactly, with its ampersand and dots; null means no such entry.
    QAction* menuAction(CDesktopWindow& w, const QString& text) {
        for (QAction* menu : w.menuBar()->actions())
            for (QAction* a : menu->menu()->actions())
                if (a->text() == text) return a;
        return nullptr;
    }

    test::FakeSystemServices system;
    ProgramState state;
    DesktopSettings settings{system.folder().string()};
    // Declared last so that it is destroyed first, before the settings and the state it was given.
    std::unique_ptr<ProgramWindows> windows;
};

TEST_F(DesktopWindowTest, EveryViewIsADockTheViewMenuHidesAndBringsBack) {
    CDesktopWindow& w = open();
    for (const char* name : {"mapView", "skyView", "satellitesView", "passesView", "timelineView"}) {
        SCOPED_TRACE(name);
        auto* dock = w.findChild<QDockWidget*>(name);
        ASSERT_NE(dock, nullptr);
        // The entry is looked up by the dock's own title, so the two texts have to stay the same.
        QAction* toggle = menuAction(w, dock->windowTitle());
        ASSERT_NE(toggle, nullptr);
        toggle->trigger();
        // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also
        // depend on the windows around it.
        EXPECT_TRUE(dock->isHidden());
        toggle->trigger();
        EXPECT_FALSE(dock->isHidden());
    }
}

TEST_F(DesktopWindowTest, NoTableCutsAColumnCaption) {
    CDesktopWindow& w = open();
    for (const char* name : {"satelliteTable", "passTable"}) {
        SCOPED_TRACE(name);
        auto* table = w.findChild<QTableView*>(name);
        ASSERT_NE(table, nullptr);
        // The size hint is the width the header needs for a caption, so a section narrower than
        // its hint would cut the text.
        QHeaderView& header = *table->horizontalHeader();
        for (int c = 0; c < header.count(); ++c)
            EXPECT_GE(header.sectionSize(c), header.sectionSizeHint(c))
                << table->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    }
}

TEST_F(DesktopWindowTest, EveryCommandOfTheClassicWindowIsInTheMenus) {
    CDesktopWindow& w = open();
    for (const char* text : {"&Import Elements...", "&Update Elements...", "E&xit", "Observer &Location...",
                             "&Preferences...", "Program &Time...", "&Real Time", "&Help", "&About Orbilo+...",
                             "&Classic Window", "&Horizon Mask...", "Pass &Alerts"})
        EXPECT_NE(menuAction(w, text), nullptr) << text;
}

TEST_F(DesktopWindowTest, TypedTimeMovesProgramTimeAndIsShownAsTyped) {
    CDesktopWindow& w = open();
    // Counts the state's announcements from here on, so those made while the window opened are not
    // included.
    test::Announcements announced(state);
    auto* edit = w.findChild<QLineEdit*>("programTime");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "2026-11-10 21:34:00 UTC");
    edit->setText("2027-01-02 03:04");
    // setText() does not act as the Enter key, so the signal is emitted by hand.
    emit edit->returnPressed();
    EXPECT_NEAR(state.now(), *parseIsoTime("2027-01-02T03:04:00Z"), 1e-9);
    EXPECT_EQ(announced.time, 1);
    w.tick();
    // The typed text had neither seconds nor zone; after the tick the field shows the full form of
    // the moment it was read as.
    EXPECT_EQ(edit->text(), "2027-01-02 03:04:00 UTC");
    // What is no time changes nothing.
    edit->setText("tomorrow");
    // The count stays at 1 below: text that cannot be read neither moves the time nor announces a
    // change.
    emit edit->returnPressed();
    EXPECT_NEAR(state.now(), *parseIsoTime("2027-01-02T03:04:00Z"), 1e-9);
    EXPECT_EQ(announced.time, 1);
}

TEST_F(DesktopWindowTest, ChoosingALocationInTheToolbarMakesItTheObserver) {
    FileLocDB list;
    list.load();
    LocationRecord sydney = builtInLocation();
    setLocationName(sydney, u"Sydney");
    sydney.place = {-33.87 * kDegree, 151.21 * kDegree, 0.03};
    list.insertSorted(sydney);
    // Saved before the window opens, because the window has to find the new place among the stored
    // locations.
    ASSERT_TRUE(list.save());
    CDesktopWindow& w = open();
    auto* locations = w.findChild<QComboBox*>("location");
    ASSERT_NE(locations, nullptr);
    // The list is sorted on insertion, so the row is looked up by name and not assumed.
    const int index = locations->findText("Sydney");
    ASSERT_GE(index, 0);
    locations->setCurrentIndex(index);
    // QComboBox sends activated only for a choice by the user, not for setCurrentIndex(), so the
    // test emits it.
    emit locations->activated(index);
    EXPECT_EQ(state.observer.location.place.latitudeRad, -33.87 * kDegree);
    // The preference holds the same index as the toolbar row, so the rows must keep the order of
    // the location list.
    EXPECT_EQ(state.prefs.curLocation, index);
}

TEST_F(DesktopWindowTest, OldElementsOfTheCurrentSatelliteAreWarnedOfWithTheUpdateButton) {
    CDesktopWindow& w = open();
    w.setCurrentSatellite(25544);
    auto* update = [&] {
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == "Update Elements...") return b;
        // The cast gives both returns the same type, which a lambda without a declared return type
        // requires.
        return static_cast<QPushButton*>(nullptr);
    }();
    ASSERT_NE(update, nullptr);
    w.tick();
    EXPECT_TRUE(update->isHidden()) << "fresh elements on the device's day";
    // This is 45 days after the start, while program time is left on 10 November.
    system.setLocal(2026, 12, 25, 9, 0, 0);  // the device clock, not program time, counts the age
    w.tick();
    EXPECT_FALSE(update->isHidden());
    bool named = false;
    for (QLabel* l : w.findChildren<QLabel*>()) named = named || l->text().contains("ISS (ZARYA): elements");
    EXPECT_TRUE(named);
}

// The classic window takes over the same state and hands it back: program
// time, the satellites and the choice made survive the switch both ways.
TEST_F(DesktopWindowTest, TheClassicWindowIsOneMenuChoiceAwayAndBackOverTheSameState) {
    CDesktopWindow& w = open();
    // Taken now because w is destroyed by the switch; the address is compared with the state of
    // the window that follows.
    ProgramState* before = &w.state();
    menuAction(w, "&Classic Window")->trigger();
    // The replaced window is deleted through the event loop, so the pending deletions are run
    // before the pointers are checked; w must not be used after this.
    test::runDeferredDeletes();
    ASSERT_NE(windows->classic(), nullptr);
    EXPECT_EQ(windows->desktop(), nullptr);
    EXPECT_EQ(&windows->classic()->state(), before);
    EXPECT_FALSE(state.isShutDown());
    EXPECT_EQ(state.satDb().count(), 6);
    EXPECT_DOUBLE_EQ(state.now(), kEvening);
    // The switch also records the choice of window in the settings.
    EXPECT_EQ(settings.window(), WindowChoice::Classic);

    emit windows->classic()->desktopWindowRequested();
    test::runDeferredDeletes();
    ASSERT_NE(windows->desktop(), nullptr);
    EXPECT_EQ(windows->classic(), nullptr);
    EXPECT_FALSE(state.isShutDown());
    EXPECT_EQ(settings.window(), WindowChoice::Desktop);
    // Closing the window shown ends the run: the state saves and shuts down.
    windows->exitProgram();
    EXPECT_TRUE(state.isShutDown());
}

TEST_F(DesktopWindowTest, LayoutAndViewOptionsComeBackAtTheNextStart) {
    {
        CDesktopWindow& w = open();
        w.findChild<QDockWidget*>("timelineView")->hide();
        menuAction(w, "Show &Whole Database")->trigger();
        menuAction(w, "Times in &Local Time")->trigger();
        w.setCurrentSatellite(48274);
        // The block ends right after this, since w no longer refers to a living window.
        windows->showClassic();  // hands over, saving the window's settings
        test::runDeferredDeletes();
    }
    // A second settings object on the same folder reads what was really written, not what the
    // fixture's own object remembers.
    DesktopSettings again(system.folder().string());
    EXPECT_TRUE(again.viewOptions().wholeDatabase);
    EXPECT_EQ(again.viewOptions().timeDisplay, TimeDisplay::Local);
    EXPECT_EQ(again.currentSatellite(), 48274);
    CDesktopWindow& w = windows->showDesktop();
    test::runDeferredDeletes();
    EXPECT_TRUE(w.findChild<QDockWidget*>("timelineView")->isHidden());
    // A dock that was not hidden must come back shown, so the layout is restored dock by dock and
    // not hidden as a whole.
    EXPECT_FALSE(w.findChild<QDockWidget*>("mapView")->isHidden());
    EXPECT_EQ(w.currentSatellite(), 48274);
    EXPECT_TRUE(w.viewOptions().wholeDatabase);
}

TEST_F(DesktopWindowTest, ClickingASatelliteOnTheMapMakesItCurrent) {
    CDesktopWindow& w = open();
    w.setCurrentSatellite(25544);
    auto* map = w.findChild<CWorldMapView*>("worldMap");
    ASSERT_NE(map, nullptr);
    // A fixed size, set before the tick, so the scene and the projection used below belong to the
    // same map.
    map->resize(960, 480);
    w.tick();
    // A named copy keeps the satellites alive for the iterator found in it.
    const WorldMapScene scene = map->scene();
    const auto css = std::find_if(scene.satellites.begin(), scene.satellites.end(),
                                  [](const WorldMapSatellite& s) { return s.name == "CSS (TIANHE)"; });
    ASSERT_NE(css, scene.satellites.end());
    // Projects the point below the satellite just as the map does, so the tap lands on its marker;
    // cutting to whole pixels moves it by less than one pixel.
    const ViewPoint at = map->view().project(css->subPoint.latitudeRad, css->subPoint.longitudeRad);
    test::tapAt(map, QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
    EXPECT_EQ(w.currentSatellite(), 48274);
}

}  // namespace
}  // namespace orbilo
