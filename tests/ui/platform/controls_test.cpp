// The platform layer: dialog units, the clock buttons, the up-down control,
// the owner-drawn report list, the tab strip and the file filter.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QToolButton>

#include "engine/time_text.h"
#include "ui/support/shell_qt_app.h"
#include "support/fake_system_services.h"
#include "ui/state/program_state.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/report_list.h"
#include "ui/platform/tab_control.h"
#include "ui/platform/up_down_control.h"
#include "ui/platform/clock_buttons.h"
#include "ui/shell/view_tab_ctrl.h"

namespace orbilo {
namespace {

// Exercises the platform controls as real Qt widgets, without the main frame. The clock tests send
// a fake system time through ProgramState and clockButtonTexts to ClockButtonShown, which updates
// the buttons and remembers what it showed. The list, up-down and tab tests gather signals or
// painter calls in local or fixture variables and compare them after synchronous clicks, taps and
// grabs. The conversions of dialog units and file filters are plain functions and need no widget.
TEST(DialogUnits, ConvertWithBaseUnitsOfSixByThirteen) {
    // Horizontal units scale by 6/4 and vertical ones by 13/8: 160 * 6/4 = 240 and 168 * 13/8 =
    // 273.
    EXPECT_EQ(dluRect(0, 0, 160, 168), QRect(0, 0, 240, 273));
    EXPECT_EQ(dluRect(2, 2, 156, 162), QRect(3, 3, 234, 263));
    // 83 gives 124.5 and becomes 125, 35 gives 52.5 and becomes 53, and 12 gives 19.5 and becomes
    // 20.
    EXPECT_EQ(dluRect(83, 152, 35, 12), QRect(125, 247, 53, 20));  // halves round up
    EXPECT_EQ(dluRect(121, 152, 35, 12).topLeft(), QPoint(182, 247));
}

// UsesQtApp is a base class because bases are constructed before members, and the page member is a
// QWidget, which needs the application to exist.
class ClockButtonsTest : public ::testing::Test, test::UsesQtApp {
protected:
    void SetUp() override {
        page.resize(240, 60);
        date = addPushButton(&page, 1015, QString(), QRect(0, 0, 60, 20));
        time = addPushButton(&page, 1016, QString(), QRect(70, 0, 60, 20));
    }
    // The buttons as a page shows them: program time in the display zone.
    void show(bool force) {
        shown.show(&page, clockButtonTexts(state.now(), state.displayZone(), state.clock.isRealtime()), force);
    }

    test::FakeSystemServices system;
    ProgramState state;
    ClockButtonShown shown;
    QWidget page;
    PushButton* date;
    PushButton* time;
};

TEST_F(ClockButtonsTest, ShowProgramTimeAndInvertWhenNotRealTime) {
    system.setLocal(2026, 11, 10, 18, 5, 9);
    show(true);
    EXPECT_EQ(date->text(), "26.11.10");
    EXPECT_EQ(time->text(), "18:05:09");
    EXPECT_FALSE(date->isInverted());

    // Times count in days, so adding 1.0 moves the date from the 10th to the 11th and takes the
    // program off real time.
    state.setTime(1.0, state.now() + 1.0);
    show(false);
    EXPECT_EQ(date->text(), "26.11.11");
    EXPECT_TRUE(date->isInverted());
    EXPECT_TRUE(time->isInverted());

    // A second argument of 0.0 returns to the system's time: the date goes back and the inversion
    // ends.
    state.setTime(1.0, 0.0);
    show(false);
    EXPECT_EQ(date->text(), "26.11.10");
    EXPECT_FALSE(time->isInverted());
}

TEST_F(ClockButtonsTest, LeaveTheButtonsAloneUntilSomethingChanges) {
    show(true);
    // The foreign text shows that an unforced call compares with what was last shown, not with
    // what the button holds; otherwise the time would come back at once.
    time->setText("x");
    show(false);
    EXPECT_EQ(time->text(), "x");
    system.advanceSeconds(1);
    show(false);
    EXPECT_NE(time->text(), "x");
}

TEST_F(ClockButtonsTest, InvertedButtonIsTheColourNegativeOfTheNormalOne) {
    page.show();
    date->setText("26.11.10");
    const QImage normal = date->grab().toImage().convertToFormat(QImage::Format_RGB32);
    date->setInverted(true);
    const QImage inverted = date->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(normal.size(), inverted.size());
    // The mask drops the top byte, which is opaque in both images but would be cleared by the
    // complement: 0xFFC0C0C0 turns into 0x003F3F3F.
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            ASSERT_EQ(inverted.pixel(x, y) & 0xFFFFFF, ~normal.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST(UpDownControl, UpReportsMinusOneAndDownPlusOne) {
    test::qtApp();
    QWidget parent;
    UpDownControl spin(&parent, 1018, QRect(0, 0, 18, 28));
    std::vector<int> deltas;
    QObject::connect(&spin, &UpDownControl::positionChanged, [&](int d) { deltas.push_back(d); });
    // click() emits its signals before it returns, so deltas is complete without running an event
    // loop.
    spin.upButton()->click();
    spin.downButton()->click();
    EXPECT_EQ(deltas, (std::vector<int>{-1, 1}));
    EXPECT_EQ(controlId(&spin), 1018);
}

class ReportListTest : public ::testing::Test, test::UsesQtApp {
protected:
    void SetUp() override {
        list = new ReportList(&parent, 1002, QRect(0, 0, 220, 120));
        list->setColumns({{"", 16}, {"Name", 120}, {"ID", 42}, {"Age", 32}});
        // Records the rows in the order they are painted, so front and back give the first and
        // last row asked for.
        list->setRowPainter([this](QPainter&, int row, const QRect& rect) {
            painted.push_back(row);
            EXPECT_EQ(rect.height(), list->rowHeight());
        });
        parent.resize(240, 140);
        parent.show();
    }
    QWidget parent;
    ReportList* list = nullptr;
    std::vector<int> painted;
};

TEST_F(ReportListTest, AsksOnlyForTheRowsInView) {
    list->setItemCount(30000);
    list->viewport()->grab();
    ASSERT_FALSE(painted.empty());
    // One more than the whole rows that fit, for a row cut off at the bottom edge: a height of 100
    // with rows of 16 gives 6 + 1 = 7.
    const int visible = list->viewport()->height() / list->rowHeight() + 1;
    EXPECT_EQ(painted.front(), 0);
    EXPECT_LE(painted.back(), visible);

    // Without this the rows from the top of the list would still be at the front and fail the
    // check below.
    painted.clear();
    list->ensureVisible(20000);
    list->viewport()->grab();
    ASSERT_FALSE(painted.empty());
    EXPECT_GE(painted.front(), 20000 - visible);
    EXPECT_LE(painted.back(), 20000 + 1);
}

TEST_F(ReportListTest, ReportsTappedRowsColumnsAndHeadings) {
    list->setItemCount(3);
    std::vector<std::pair<int, int>> taps;
    std::vector<int> headings;
    QObject::connect(list, &ReportList::rowClicked, [&](int row, int column) { taps.push_back({row, column}); });
    QObject::connect(list, &ReportList::headerClicked, [&](int column) { headings.push_back(column); });
    test::tapAt(list->viewport(), list->cellRect(1, 2).center());
    test::tapAt(list->viewport(), list->cellRect(2, 0).center());
    test::tapAt(list->viewport(), QPoint(30, list->rowHeight() * 3 + 5));  // below the last row
    EXPECT_EQ(taps, (std::vector<std::pair<int, int>>{{1, 2}, {2, 0}}));
    ASSERT_NE(list->header(), nullptr);
    // The first two columns take 16 + 120 = 136 pixels, so x = 146 is inside the third heading,
    // index 2.
    test::tapAt(list->header(), QPoint(16 + 130, 5));
    EXPECT_EQ(headings, std::vector<int>{2});
}

TEST(ViewTabStrip, TabsOfFixedSizeAlongTheBottom) {
    test::qtApp();
    QWidget page;
    TabControl tabs(&page, 1000, dluRect(2, 2, 156, 162), TabSide::Bottom);
    setUpViewTabs(tabs, PageId::Sky);
    EXPECT_EQ(tabs.itemCount(), 4);
    EXPECT_EQ(tabs.itemText(3), "Pass");
    EXPECT_EQ(tabs.currentIndex(), 2);
    // The control is 263 pixels high, so tabs 20 high start at 243; the first begins at x = 2 and
    // the next at 2 + 28 = 30.
    EXPECT_EQ(tabs.itemRect(0), QRect(2, 263 - 20, 28, 20));
    EXPECT_EQ(tabs.itemRect(1).left(), 30);

    int changes = 0;
    QObject::connect(&tabs, &TabControl::selectionChanged, [&] { ++changes; });
    test::tapAt(&tabs, tabs.itemRect(2).center());  // the selected one
    test::tapAt(&tabs, QPoint(100, 100));           // the body
    EXPECT_EQ(changes, 0);
    test::tapAt(&tabs, tabs.itemRect(3).center());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tabs.currentIndex(), 3);
    // Four tabs have the indexes 0 to 3, so 4 is refused with -1.
    EXPECT_EQ(tabs.setCurrentIndex(4), -1);
}

TEST(FileFilter, BecomesTheToolkitsForm) {
    EXPECT_EQ(toolkitFileFilter("All Files (*.*)|*.*||"), "All Files (*)");
    // Entries are pairs of label and pattern; the pattern already in the label is not doubled, *.*
    // becomes * and the entries are joined by two semicolons.
    EXPECT_EQ(toolkitFileFilter("Elements (*.tle)|*.tle|All Files (*.*)|*.*||"), "Elements (*.tle);;All Files (*)");
    EXPECT_EQ(toolkitFileFilter("Text|*.txt;*.tle||"), "Text (*.txt *.tle)");
}

}  // namespace
}  // namespace orbilo
