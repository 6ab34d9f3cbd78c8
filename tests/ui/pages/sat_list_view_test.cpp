// The satellite list page driven as a user drives it: importing element
// files, tapping rows and headings, the Select menu, type-ahead, the arrow
// keys and the satellite details dialog.
#include "ui/pages/sat_list_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/message_box.h"
#include "engine/observer_frame.h"
#include "engine/propagator.h"
#include "engine/two_line_elements.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"
#include "store/sat_db.h"
#include "support/fake_system_services.h"
#include "ui/dialogs/sat_det_dlg.h"
#include "ui/pages/page_factory.h"
#include "ui/platform/controls.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/modal_dialog.h"
#include "ui/platform/report_list.h"
#include "ui/platform/tab_control.h"
#include "ui/shell/commands.h"
#include "ui/shell/main_frame.h"

namespace orbilo {
namespace {

// Each set is one name line and two element lines. The epoch field 26314.17503267 means day
// 314.175 of 2026, which is 10 November.
const std::vector<std::string> kIss = {
    "ISS (ZARYA)", "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996",
    "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382"};
const std::vector<std::string> kCss = {
    "CSS (TIANHE)", "1 48274U 21035A   26314.02396249  .00022456  00000+0  25655-3 0  9991",
    "2 48274  41.4671 155.8173 0004612 284.6802  75.3526 15.61635786315941"};
const std::vector<std::string> kSsot = {
    "SSOT", "1 38011U 11076E   26314.33139071  .00001795  00000+0  22861-3 0  9994",
    "2 38011  97.7897  11.1277 0001573  84.0255 343.7714 14.82749444806034"};
// It has the three-line shape of a group, but neither element line can be parsed, so the import
// has to report it by its name line and carry on with the next group.
const std::vector<std::string> kBroken = {"BROKEN", "1 garbage", "2 garbage"};

// Runs the real main window with the list page in it, while message boxes, the file dialog and
// modal dialogs are answered by handlers that also record what was asked. Tests act through
// clicks, taps, keys and menu commands, then read the database, the list and the recorded
// messages.
class SatListPageTest : public ::testing::Test, test::UsesQtApp {
protected:
    void SetUp() override {
        // Noon on day 316 of 2026, a little over two days after the epochs of the three element
        // sets above. The age checked in the details dialog depends on this date.
        system.setLocal(2026, 11, 12, 12);
        // No box is shown: the request is kept for the test, and the reply is the test's answer
        // or, while none is set, the box's own default.
        setMessageBoxHandler([this](const MessageRequest& r) {
            messages.push_back(r);
            return answer.value_or(r.defaultAnswer);
        });
        // An empty chosenFile stands for a cancelled dialog.
        setFileOpenHandler([this](const std::string& filter) {
            filters.push_back(filter);
            return chosenFile;
        });
        test::startClassicWindow(state, frame, createProgramPage);
        // It needs the frame that startClassicWindow has just created, so it is an optional filled
        // here and not built along with the fixture.
        rebuilds.emplace(*frame);
        frame->show();
    }
    void TearDown() override {
        // The handlers capture this fixture, so they have to be gone before it is. The frame is
        // then destroyed by hand while the state and the system services still exist, and the last
        // call runs the deletions that Qt had put off.
        setMessageBoxHandler({});
        setFileOpenHandler({});
        setModalDialogHandler({});
        frame.reset();
        test::runDeferredDeletes();
    }

    // Looked up anew on every call, because switching pages can replace the page object. It is
    // null while another page is shown, and list() relies on it, so a pointer from either should
    // not be kept across a page change.
    CSatListView* page() const { return dynamic_cast<CSatListView*>(frame->curPage()); }
    ReportList* list() const { return findControl<ReportList>(page(), CSatListView::kIdList); }
    SatDB& db() const { return *frame->satDb(); }

    // The stream closes when the function returns, so the file is complete before a caller can
    // hand it to the import. Files with the same name overwrite each other.
    std::string writeFile(const std::vector<std::vector<std::string>>& groups, const char* name = "in.tle") {
        const std::string path = (system.folder() / name).string();
        std::ofstream out(path);
        for (const auto& group : groups)
            for (const auto& line : group) out << line << "\n";
        return path;
    }
    // Sets the file dialog's answer first, then clicks the page's own button. chosenFile keeps
    // this path afterwards, so a later click would import the same file again.
    void import(const std::vector<std::vector<std::string>>& groups) {
        chosenFile = writeFile(groups);
        findControl<QPushButton>(page(), CSatListView::kIdImport)->click();
    }
    // Menu actions carry their command number in decimal as object name, which is how they are
    // found here.
    void command(int id) {
        QAction* action = frame->menuBar()->findChild<QAction*>(QString::number(id));
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
    }
    void tapCell(int row, int column) { test::tapAt(list()->viewport(), list()->cellRect(row, column).center()); }
    // The header has no cell rectangle here, so the x position is borrowed from the cell of row 0
    // in the same column and the tap lands 5 pixels below the header's top.
    void tapHeading(int column) {
        const QRect cell = list()->cellRect(0, column);
        test::tapAt(list()->header(), QPoint(cell.center().x(), 5));
    }
    // The key code is 0 and only the text is set, so the list must take the character from the
    // event's text. The event goes straight to the list, whether or not it has the focus.
    void type(char c) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(list(), &press);
    }
    std::string nameAt(int viewIndex) const {
        SatRecord r;
        return db().getByView(r, static_cast<int16_t>(viewIndex)) ? r.name : "";
    }
    // False means either not selected or no such row, so a test expecting false should know from
    // elsewhere that the row exists.
    bool selectedAt(int viewIndex) const {
        SatRecord r;
        return db().getByView(r, static_cast<int16_t>(viewIndex)) && r.selected != 0;
    }
    // The format must take exactly one int. Numbers start at 1000 on every call, so a second call
    // meets the records of the first instead of adding to them. The records bypass the page, hence
    // the rebuilt views and the fill() at the end.
    void addSatellites(int count, const char* format) {
        for (int i = 0; i < count; ++i) {
            SatRecord r;
            std::snprintf(r.name, sizeof r.name, format, i);
            r.elements.noradId = 1000 + i;
            r.elements.epochJd = 2461300.5;
            bool isNew = false;
            ASSERT_TRUE(db().addOrReplace(r, isNew, false));
        }
        db().rebuildViews();
        page()->fill();
    }
    // Runs the details dialog through the handler, which works its controls.
    void onDetailsDialog(std::function<void(CSatDetDlg&)> work) {
        // The callback is captured by value because the handler runs later, when the button is
        // clicked. Locals that a test's callback captures by reference must therefore live until
        // clickDetails() returns. A dialog of another type fails the test and is cancelled,
        // without being counted in detailsShown.
        setModalDialogHandler([this, work](ModalDialog& dialog) {
            auto* details = dynamic_cast<CSatDetDlg*>(&dialog);
            EXPECT_NE(details, nullptr);
            if (!details) return kResultCancel;
            ++detailsShown;
            work(*details);
            return details->result();
        });
    }
    static QString field(CSatDetDlg& dialog, int id) { return findControl<QLineEdit>(&dialog, id)->text(); }
    static void click(CSatDetDlg& dialog, int id) { findControl<QPushButton>(&dialog, id)->click(); }
    void clickDetails() { findControl<QPushButton>(page(), CSatListView::kIdDetails)->click(); }

    // Members are destroyed in reverse order, so this order matters: the frame goes before the
    // state it was started with, and the system services outlast both.
    test::FakeSystemServices system;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<CMainFrame> frame;
    std::optional<test::RebuildCount> rebuilds;
    std::vector<MessageRequest> messages;
    std::optional<MessageAnswer> answer;
    std::vector<std::string> filters;
    std::optional<std::string> chosenFile;
    int detailsShown = 0;
};

// Satellites in the file as it is now.
int savedSatellites() {
    // A second database loaded from storage, so the count shows what was written and not what the
    // page holds in memory.
    SatDB saved;
    saved.load();
    return saved.count();
}

TEST_F(SatListPageTest, ImportReportsInOneMessageThenShowsTheSatellitesSelected) {
    import({kIss, kBroken, kCss, kSsot});
    EXPECT_EQ(filters, std::vector<std::string>{"All Files (*.*)|*.*||"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "TLE Import");
    EXPECT_EQ(messages[0].text, "3 satellites imported, 1 group could not be read:\nline 4: BROKEN");
    EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(db().count(), 3);
    EXPECT_EQ(db().countSelected(), 3);
    EXPECT_EQ(list()->itemCount(), 3);
    EXPECT_EQ(db().current(), 0);
    EXPECT_EQ(nameAt(0), "CSS (TIANHE)");
    EXPECT_EQ(savedSatellites(), 3);  // saved at once, not only when the program ends

    // The rows are the page's own drawing: the current one inverted.
    const QImage shown = list()->viewport()->grab().toImage();
    // The sample lies 3 pixels inside the cell's right edge at half height, beyond the end of a
    // short text, so it shows the row's background and not a letter.
    const QRect first = list()->cellRect(0, 1);
    EXPECT_EQ(QColor(shown.pixel(first.right() - 3, first.center().y())), QColor(Qt::black));
}

// A text of another kind, however long, is one refusal, not a message per
// three lines of it.
TEST_F(SatListPageTest, ImportOfAFileThatIsNoElementFileIsOneRefusal) {
    std::vector<std::vector<std::string>> prose;
    for (int i = 0; i < 110; ++i) prose.push_back({"Some prose, line " + std::to_string(i), "", "More prose."});
    chosenFile = writeFile(prose, "README.md");
    findControl<QPushButton>(page(), CSatListView::kIdImport)->click();
    ASSERT_EQ(messages.size(), 1u);
    // The message gives the file name without its folder. It stands alone for all 330 lines.
    EXPECT_EQ(messages[0].text, "README.md is not an element file.");
    EXPECT_EQ(db().count(), 0);
    EXPECT_EQ(list()->itemCount(), 0);
}

TEST_F(SatListPageTest, CancelledOrUnreadableImportSaysNothing) {
    chosenFile.reset();
    findControl<QPushButton>(page(), CSatListView::kIdImport)->click();
    chosenFile = (system.folder() / "missing.tle").string();
    findControl<QPushButton>(page(), CSatListView::kIdImport)->click();
    // Two requests show that both clicks did reach the file dialog, so the silence comes from the
    // cancelled choice and the missing file and not from a dead button.
    EXPECT_EQ(filters.size(), 2u);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(db().count(), 0);
}

TEST_F(SatListPageTest, ReimportAfterRenamingKeepsTheNameAndReplacesTheElements) {
    import({kIss});
    onDetailsDialog([](CSatDetDlg& dialog) {
        EXPECT_EQ(field(dialog, CSatDetDlg::kIdName), "ISS (ZARYA)");
        findControl<QLineEdit>(&dialog, CSatDetDlg::kIdName)->setText("Station");
        click(dialog, kResultOk);
    });
    clickDetails();
    ASSERT_EQ(detailsShown, 1);
    EXPECT_EQ(nameAt(0), "Station");

    std::vector<std::string> newer = kIss;
    // Offset 18 and length 14 are the epoch field of the first element line. The new text is just
    // as long, so the fields after it keep their columns. The file still says ISS (ZARYA) while
    // the stored name is now Station, so only the catalogue number can link the two.
    newer[1].replace(18, 14, "26320.50000000");
    import({newer});
    ASSERT_EQ(db().count(), 1);
    SatRecord iss;
    ASSERT_TRUE(db().getByView(iss, 0));
    EXPECT_STREQ(iss.name, "Station");
    EXPECT_NEAR(iss.elements.epochDay, 320.5, 1e-9);
}

TEST_F(SatListPageTest, SortingByIdAndBackByNameKeepsTheIndexNumber) {
    import({kIss, kCss, kSsot});  // names: CSS, ISS, SSOT; ids: ISS 25544, SSOT 38011, CSS 48274
    // By name the rows are CSS, ISS, SSOT and by number ISS, SSOT, CSS. Row 1 is ISS in the first
    // order and SSOT in the second, which tells keeping the row number apart from following the
    // satellite.
    tapCell(1, kColumnName);
    EXPECT_EQ(nameAt(db().current()), "ISS (ZARYA)");
    tapHeading(kColumnId);
    EXPECT_EQ(db().viewMode(), SatViewMode::ById);
    EXPECT_EQ(db().current(), 1);
    EXPECT_EQ(nameAt(1), "SSOT");  // the highlighted row now shows another satellite
    tapHeading(kColumnAge);
    EXPECT_EQ(db().viewMode(), SatViewMode::ById);
    tapHeading(kColumnName);
    EXPECT_EQ(db().viewMode(), SatViewMode::ByName);
    EXPECT_EQ(db().current(), 1);
    EXPECT_EQ(nameAt(1), "ISS (ZARYA)");
}

TEST_F(SatListPageTest, BoxTapsToggleOtherTapsOnlyMoveTheCurrentRow) {
    import({kIss, kCss, kSsot});
    // An import leaves its satellites selected, so the first tap on a box clears it and the second
    // sets it again.
    tapCell(2, kColumnBox);
    EXPECT_EQ(db().current(), 2);
    EXPECT_FALSE(selectedAt(2));
    tapCell(2, kColumnBox);
    EXPECT_TRUE(selectedAt(2));
    tapCell(1, kColumnAge);
    EXPECT_EQ(db().current(), 1);
    // All three are selected again after the two box taps, so a count of 3 shows that the tap on
    // the age column toggled nothing.
    EXPECT_EQ(db().countSelected(), 3);
}

TEST_F(SatListPageTest, SelectMenuSetsClearsAndInverts) {
    import({kIss, kCss, kSsot});
    tapCell(1, kColumnBox);  // ISS off
    // Before this CSS and SSOT are on and ISS is off; inverting leaves ISS as the only one
    // selected.
    command(kCmdInvertSelection);
    EXPECT_EQ(db().countSelected(), 1);
    EXPECT_TRUE(selectedAt(1));
    command(kCmdSelectNone);
    EXPECT_EQ(db().countSelected(), 0);
    command(kCmdSelectAll);
    EXPECT_EQ(db().countSelected(), 3);
}

TEST_F(SatListPageTest, DeleteSelectedAsksAndDeletesOnlyOnYes) {
    // No comes first and leaves CSS unselected in the database. The second import must select it
    // again, or the tap on its box would turn it on and Yes would delete all three.
    for (MessageAnswer reply : {MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(reply == MessageAnswer::Yes ? "Yes" : "No");
        import({kIss, kCss, kSsot});
        // Drops the import's own report, so that the confirmation is the only message counted
        // below.
        messages.clear();
        tapCell(0, kColumnBox);  // CSS stays
        // Makes the last row current. After Yes only one row is left and the current number has to
        // come back to 0; after No it must still be 2.
        tapCell(2, kColumnName);
        answer = reply;
        command(kCmdDeleteSelected);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Confirm");
        EXPECT_EQ(messages[0].text, "Are you sure?");
        EXPECT_EQ(messages[0].icon, MessageIcon::Question);
        EXPECT_EQ(messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(messages[0].defaultAnswer, MessageAnswer::No);
        if (reply == MessageAnswer::Yes) {
            EXPECT_EQ(db().count(), 1);
            EXPECT_EQ(savedSatellites(), 1);
            EXPECT_EQ(nameAt(0), "CSS (TIANHE)");
            EXPECT_EQ(db().current(), 0);
            EXPECT_EQ(list()->itemCount(), 1);
        } else {
            EXPECT_EQ(db().count(), 3);
            EXPECT_EQ(db().current(), 2);
        }
    }
}

// The time near start at which the satellite, seen from the location,
// crosses the elevation while rising (or setting).
JulianDate whenCrossing(const ElementSet& elements, const LocationRecord& where, double elevation, bool rising,
                        JulianDate start) {
    // Gives the elevation above the wanted one, in radians, so that a crossing is a change of
    // sign. The propagator is set up afresh for every time, which keeps one evaluation from
    // affecting the next. The deep state is a local that prop points to, so it has to live as long
    // as prop is used.
    auto elevationAt = [&](JulianDate t) {
        DeepState deep;
        PropState prop;
        prop.deepState = &deep;
        initPropagator(prop, elements);
        SatState state;
        propagate(elements, prop, state, t);
        ObserverFrame frame;
        frame.place = where.place;
        observerEci(frame, t);
        LookAngles look;
        lookAngles(look, frame, state);
        return look.elevation - elevation;
    };
    // Thirty seconds as a fraction of a day. Three days make 8640 steps, and a crossing is found
    // when the sign changes in the wanted direction within one of them.
    const double step = 30.0 / 86400.0;
    for (JulianDate t = start; t < start + 3.0; t += step) {
        const double a = elevationAt(t), b = elevationAt(t + step);
        if (rising ? (a < 0 && b >= 0) : (a > 0 && b <= 0)) {
            JulianDate low = t, high = t + step;
            // Bisection: the midpoint replaces the end that lies on the same side of the crossing,
            // low being the side before it, which is below when rising and above when setting.
            // Fifty halvings of 30 seconds go beyond what a Julian date in a double can resolve.
            for (int i = 0; i < 50; ++i) {
                const JulianDate mid = (low + high) / 2;
                ((elevationAt(mid) < 0) == rising ? low : high) = mid;
            }
            return (low + high) / 2;
        }
    }
    // ASSERT macros return without a value and cannot be used in a function that returns one, so
    // the failure is recorded and the start time is handed back.
    ADD_FAILURE() << "no crossing";
    return start;
}

TEST_F(SatListPageTest, SelectAboveHorizonTakesRisingSatellitesJustBelowTheHorizon) {
    struct Case {
        double elevationDeg;
        bool rising;
        bool selected;
    };
    // The first two cases differ only in direction, so the elevation alone cannot decide them. At
    // -6 degrees even a rising satellite is too low, and at 10 degrees a setting one still counts.
    const Case cases[] = {{-3.0, true, true}, {-3.0, false, false}, {-6.0, true, false}, {10.0, false, true}};
    import({kIss});
    SatRecord iss;
    ASSERT_TRUE(db().getByView(iss, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elevationDeg << (c.rising ? " rising" : " setting"));
        const JulianDate t = whenCrossing(iss.elements, frame->observer().location, c.elevationDeg * 0.017453292,
                                          c.rising, iss.elements.epochJd);
        frame->state().setTime(0.0, t);
        command(c.selected ? kCmdSelectNone : kCmdSelectAll);  // start from the other state
        command(kCmdSelectAboveHorizon);
        EXPECT_EQ(selectedAt(0), c.selected);
    }
}

TEST_F(SatListPageTest, TypingANameFindsItInALargeList) {
    addSatellites(3000, "STARLINK-%d");
    SatRecord iss;
    ASSERT_TRUE(parseTwoLineElements(iss.elements, kIss[1], kIss[2]));
    std::strcpy(iss.name, "ISS (ZARYA)");
    bool isNew = false;
    db().addOrReplace(iss, isNew, false);
    addSatellites(500, "COSMOS %d");  // rebuilds the views
    // The three keys are 300 ms apart and must count as one search, "iss".
    for (char c : std::string("iss")) {
        type(c);
        system.advanceTicks(300);
    }
    EXPECT_EQ(nameAt(db().current()), "ISS (ZARYA)");
    // Both edges of the row must lie within the viewport: it is not enough that the satellite
    // became current, the list must have scrolled to it.
    const QRect shown = list()->rowRect(db().current());
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), list()->viewport()->height());

    // Together with the 300 ms after the last key this makes 1800 ms. Without a fresh start the
    // text would be "isss", which fits no name here.
    system.advanceTicks(1500);  // a pause: "s" starts afresh
    type('s');
    EXPECT_EQ(nameAt(db().current()).rfind("STARLINK-", 0), 0u);
}

TEST_F(SatListPageTest, TheShownPageTakesTypedNamesWithoutATapFirst) {
    addSatellites(50, "SAT %02d");
    // Qt gives the keyboard focus only to widgets of the active window, so without this line the
    // page could not show that it takes the focus when opened.
    QApplication::setActiveWindow(frame.get());
    frame->switchPage(PageId::SatList);
    test::runDeferredDeletes();
    ASSERT_TRUE(list()->hasFocus());
    for (char c : std::string("sat 4")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        // Sent to whichever widget has the focus, not to the list directly as type() does, because
        // the focus is what this test is about.
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    // The names run from SAT 00 to SAT 49, and SAT 40 is the first that starts with "sat 4".
    EXPECT_EQ(nameAt(db().current()), "SAT 40");
}

TEST_F(SatListPageTest, ArrowKeysScrollByHalfTheList) {
    addSatellites(200, "SAT %03d");
    const int half = list()->viewport()->height() / 2;
    test::pressKey(page(), Qt::Key_Down);
    EXPECT_EQ(list()->firstVisiblePixel(), half);
    // Down and Up cancel out: the list goes from half to twice half and back. Left scrolls
    // nothing, and none of the keys moves the current row, which stays at 0.
    test::pressKey(page(), Qt::Key_Down);
    test::pressKey(page(), Qt::Key_Up);
    EXPECT_EQ(list()->firstVisiblePixel(), half);
    test::pressKey(page(), Qt::Key_Left);
    EXPECT_EQ(list()->firstVisiblePixel(), half);
    EXPECT_EQ(db().current(), 0);
}

TEST_F(SatListPageTest, OpeningThePageShowsTheCurrentRow) {
    // Row 0 must leave the list at its very top, while row 150 of 200 needs scrolling to be seen.
    // The second pass goes over the same 200 records, since addSatellites() uses the same numbers
    // again.
    for (int current : {0, 150}) {
        SCOPED_TRACE(current);
        addSatellites(200, "SAT %03d");
        db().setCurrent(static_cast<int16_t>(current));
        frame->switchPage(PageId::SatList);
        test::runDeferredDeletes();
        const QRect shown = list()->rowRect(current);
        EXPECT_GE(shown.top(), 0);
        EXPECT_LE(shown.bottom(), list()->viewport()->height());
        if (current == 0) {
            EXPECT_EQ(list()->firstVisiblePixel(), 0);
        }
    }
}

TEST_F(SatListPageTest, EditIsNotThereYet) {
    findControl<QPushButton>(page(), CSatListView::kIdEdit)->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Oops");
    EXPECT_EQ(messages[0].text, "This function is not implemented yet");
}

TEST_F(SatListPageTest, LeavingByTheTabsRebuildsTheTrackedSet) {
    import({kIss});
    TabControl* tabs = findControl<TabControl>(page(), kIdTabStrip);
    test::tapAt(tabs, tabs->itemRect(pageIndex(PageId::Map)).center());
    test::runDeferredDeletes();
    EXPECT_EQ(frame->page(), PageId::Map);
    // The count runs from SetUp, so it also shows that the import did not rebuild the tracked set
    // by itself; leaving the page did, and just once.
    EXPECT_EQ(rebuilds->rebuilds, 1);
}

TEST_F(SatListPageTest, DetailsShowTheNearestSelectedSatelliteAndNothingWithoutOne) {
    import({kIss, kCss, kSsot});
    onDetailsDialog([](CSatDetDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Satellite Details");
        EXPECT_EQ(field(dialog, CSatDetDlg::kIdNoradId), "38011");
        // Built from 11076E in the element line: the year 11 becomes 2011, the launch number 076
        // loses its zero, and the piece letter keeps the two blanks that pad its field to three
        // characters.
        EXPECT_EQ(field(dialog, CSatDetDlg::kIdDesignation), "2011-76E  ");
        EXPECT_EQ(field(dialog, CSatDetDlg::kIdAge), "2");  // epoch 10.33 November, now 12.5
        for (int id : {CSatDetDlg::kIdNoradId, CSatDetDlg::kIdInclination, CSatDetDlg::kIdAge})
            EXPECT_TRUE(findControl<QLineEdit>(&dialog, id)->isReadOnly()) << id;
        EXPECT_FALSE(findControl<QLineEdit>(&dialog, CSatDetDlg::kIdName)->isReadOnly());
        click(dialog, kResultCancel);
    });
    tapCell(0, kColumnBox);
    tapCell(1, kColumnBox);  // CSS and ISS off, ISS current
    clickDetails();
    EXPECT_EQ(detailsShown, 1);
    EXPECT_EQ(db().current(), 2);  // SSOT, the nearest selected one, became current

    // With nothing selected there is no satellite to show, so the second click must not open a
    // dialog and the count stays at 1.
    command(kCmdSelectNone);
    clickDetails();
    EXPECT_EQ(detailsShown, 1);
}

TEST_F(SatListPageTest, DetailsDeleteAsksThenRemovesTheSatellite) {
    import({kIss, kCss});
    for (MessageAnswer reply : {MessageAnswer::No, MessageAnswer::Yes}) {
        answer = reply;
        int result = 0;
        // After No the dialog is still open with result 0, and the callback cancels it to finish.
        // After Yes the dialog has ended with its own result, and a further click would overwrite
        // what is being checked.
        onDetailsDialog([&result](CSatDetDlg& dialog) {
            click(dialog, CSatDetDlg::kIdDelete);
            result = dialog.result();  // 0 while the dialog stays open
            if (result == 0) click(dialog, kResultCancel);
        });
        clickDetails();
        if (reply == MessageAnswer::No) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(db().count(), 2);
        } else {
            EXPECT_EQ(result, CSatDetDlg::kResultDeleted);
            EXPECT_EQ(db().count(), 1);
            // The current row was 0, CSS, so deleting it moves ISS up into that place.
            EXPECT_EQ(nameAt(0), "ISS (ZARYA)");
            EXPECT_EQ(list()->itemCount(), 1);
        }
    }
    EXPECT_EQ(messages.back().text, "Are you sure?");
}

TEST_F(SatListPageTest, NamesThatDoNotFitTheFieldAreCutAtAWholeCharacter) {
    struct Case {
        const char* typed;  // UTF-8
        const char* stored;
    };
    // The name field holds 23 bytes and the terminator. In the second case a plain cut at 23 bytes
    // would keep half of the twelfth letter, so the stored name has to end after 22 bytes.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRSTUVW"},  // 30 bytes: the first 23
        // Fifteen two-byte letters: 30 bytes, of which 11 whole letters fit.
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
    };
    import({kIss});
    // Both cases rename the same satellite, so the second starts from the shortened name that the
    // first one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        onDetailsDialog([&c](CSatDetDlg& dialog) {
            findControl<QLineEdit>(&dialog, CSatDetDlg::kIdName)->setText(QString::fromUtf8(c.typed));
            click(dialog, kResultOk);
        });
        clickDetails();
        SatRecord iss;
        ASSERT_TRUE(db().getByView(iss, 0));
        EXPECT_STREQ(iss.name, c.stored);
        EXPECT_EQ(iss.elements.noradId, 25544);  // nothing written past the name
        EXPECT_EQ(iss.selected, 1);
    }
}

TEST_F(SatListPageTest, ABlankNameIsRefusedAndTheDialogStaysOpen) {
    import({kIss});
    onDetailsDialog([this](CSatDetDlg& dialog) {
        findControl<QLineEdit>(&dialog, CSatDetDlg::kIdName)->setText("   ");
        // Drops the import's report from inside the dialog, so that the refusal is the only
        // message left to count.
        messages.clear();
        click(dialog, kResultOk);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Error");
        // A result of 0 means that OK did not close the dialog. Cancel then ends it, and the old
        // name must have survived.
        EXPECT_EQ(dialog.result(), 0);
        click(dialog, kResultCancel);
    });
    clickDetails();
    EXPECT_EQ(nameAt(0), "ISS (ZARYA)");
}

}  // namespace
}  // namespace orbilo
