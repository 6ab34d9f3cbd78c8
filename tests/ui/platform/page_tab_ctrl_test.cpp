// The tab control that hosts pages: placement, showing, focus memory,
// notifications and taking the pages off again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>

#include "ui/support/shell_qt_app.h"
#include "ui/platform/tab_control.h"
#include "ui/platform/page_tab_ctrl.h"

namespace orbilo {
namespace {

// Checks the arithmetic of page placement directly, then drives a CPageTabCtrl in a shown dialog.
// Recorder overrides the control's notifications and writes each one down as text, so a test
// clears the list after the set-up and compares what its own steps add. Pages become children of
// the control while they are on it, yet the fixture keeps owning them, so the control has to give
// them back before it is destroyed.
TEST(PagePlacement, LeavesTheTabBandAndAFourPixelMargin) {
    struct Case {
        TabSide side;
        QRect expected;
    };
    // Client 300 x 250, one row of 40 x 20 tabs.
    const Case cases[] = {
        {TabSide::Bottom, QRect(4, 4, 292, 222)},
        {TabSide::Top, QRect(4, 24, 292, 222)},
        {TabSide::Right, QRect(4, 4, 252, 242)},
        {TabSide::Left, QRect(44, 4, 252, 242)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        // With the tabs at the bottom the height is 250 - 20 - 2 * 4 = 222; with the tabs at the
        // right the width is 300 - 40 - 2 * 4 = 252.
        EXPECT_EQ(placePageRect(QSize(300, 250), c.side, QSize(40, 20), 1), c.expected);
    }
    // Two rows take 40 pixels, so the page starts at 44 and is 250 - 40 - 8 = 202 high.
    EXPECT_EQ(placePageRect(QSize(300, 250), TabSide::Top, QSize(40, 20), 2), QRect(4, 44, 292, 202));
}

class Recorder : public CPageTabCtrl {
public:
    using CPageTabCtrl::CPageTabCtrl;
    std::vector<std::string> calls;

protected:
    // The comma operator makes the record first and then returns true.
    bool onPageAdded(int i, int32_t v) override { return note("added", i, v), true; }
    void onPageSelected(int i, int32_t v) override { note("selected", i, v); }
    void onPageLeaving(int i, int32_t v) override { note("leaving", i, v); }
    void onPageRemoved(int i, int32_t v) override { note("removed", i, v); }

private:
    // Writes the index and then the value given to addPage, so "leaving 0/10" is page 0 with value
    // 10.
    void note(const char* what, int i, int32_t v) { calls.push_back(std::string(what) + " " + std::to_string(i) + "/" + std::to_string(v)); }
};

// A dialog holding the control and three pages with two fields each; the
// pages belong to the test, as the preferences dialog's belong to it.
class PageTabCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application has to exist before the first QWidget is made.
        test::qtApp();
        dialog = std::make_unique<QWidget>();
        dialog->resize(320, 280);
        tabs = new Recorder(dialog.get(), 1003, QRect(0, 0, 300, 250), TabSide::Bottom);
        tabs->setItemSize(QSize(40, 20));
        for (int i = 0; i < 3; ++i) {
            pages.push_back(std::make_unique<QWidget>());
            // The order of creation matters: the first field becomes the first child, which gets
            // the focus until another field has had it.
            fields.push_back({new QLineEdit(pages[i].get()), new QLineEdit(pages[i].get())});
            fields[i][1]->move(0, 30);
            // The values start at 10 so that they cannot be mistaken for the indexes.
            EXPECT_EQ(tabs->addPage(QString("P%1").arg(i), 10 + i, pages[i].get()), i);
        }
        dialog->show();
        // Qt reports a focus widget only in the active window, and the focus tests read
        // QApplication::focusWidget().
        QApplication::setActiveWindow(dialog.get());
    }
    void TearDown() override {
        // The dialog, and the control with it, goes first, while the pages it may still hold are
        // alive.
        dialog.reset();
        pages.clear();
    }

    std::unique_ptr<QWidget> dialog;
    Recorder* tabs = nullptr;
    std::vector<std::unique_ptr<QWidget>> pages;
    std::vector<std::array<QLineEdit*, 2>> fields;
};

TEST_F(PageTabCtrlTest, ShowsTheFirstPageAtOncePlacedInsideTheTabs) {
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_FALSE(pages[1]->isVisible());
    EXPECT_FALSE(pages[2]->isVisible());
    EXPECT_EQ(pages[0]->geometry(), QRect(4, 4, 292, 222));
    EXPECT_EQ(pages[0]->parentWidget(), tabs);
    EXPECT_EQ(tabs->focusWindow(1), fields[1][0]);  // the first child by default
    EXPECT_EQ(tabs->value(2), 12);
    // A null page is refused with -1 and leaves no empty tab behind.
    EXPECT_EQ(tabs->addPage("none", 0, nullptr), -1);
    EXPECT_EQ(tabs->itemCount(), 3);
}

TEST_F(PageTabCtrlTest, SelectPageShowsOnlyThatPageWithoutNotifications) {
    tabs->calls.clear();
    EXPECT_TRUE(tabs->selectPage(2));
    EXPECT_FALSE(pages[0]->isVisible());
    EXPECT_TRUE(pages[2]->isVisible());
    EXPECT_EQ(pages[2]->geometry(), QRect(4, 4, 292, 222));
    // Selecting the page already shown counts as success, while an index out of range returns
    // false and leaves page 2 selected.
    EXPECT_TRUE(tabs->selectPage(2));
    EXPECT_FALSE(tabs->selectPage(3));
    EXPECT_FALSE(tabs->selectPage(-1));
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_TRUE(pages[2]->isVisible());
    EXPECT_TRUE(tabs->calls.empty());
}

TEST_F(PageTabCtrlTest, FocusComesBackToTheFieldThatHadIt) {
    tabs->selectPage(2);
    fields[2][1]->setFocus();
    fields[2][1]->setText("typed");
    tabs->selectPage(0);
    // No field of page 0 has had the focus by the test's doing, so its first child gets it.
    EXPECT_EQ(QApplication::focusWidget(), fields[0][0]);
    tabs->selectPage(2);
    EXPECT_EQ(QApplication::focusWidget(), fields[2][1]);

    // The same when the user taps the tabs, and when the focus left the
    // control and comes back to it.
    test::tapAt(tabs, tabs->itemRect(1).center());
    EXPECT_EQ(QApplication::focusWidget(), fields[1][0]);
    test::tapAt(tabs, tabs->itemRect(2).center());
    EXPECT_EQ(QApplication::focusWidget(), fields[2][1]);
    // Focus given to the control itself is passed on to the remembered field of the page shown.
    tabs->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), fields[2][1]);
}

TEST_F(PageTabCtrlTest, UserTabChangesNotifyLeavingThenSelected) {
    tabs->calls.clear();
    test::tapAt(tabs, tabs->itemRect(1).center());
    test::tapAt(tabs, tabs->itemRect(1).center());  // already selected: nothing
    EXPECT_EQ(tabs->calls, (std::vector<std::string>{"leaving 0/10", "selected 1/11"}));
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());
}

TEST_F(PageTabCtrlTest, TakingThePagesOffLeavesThemToTheirOwner) {
    tabs->calls.clear();
    tabs->removeAllPages();
    // Pages come off from last to first, so the indexes of those still on the control do not
    // shift.
    EXPECT_EQ(tabs->calls, (std::vector<std::string>{"removed 2/12", "removed 1/11", "removed 0/10"}));
    EXPECT_EQ(tabs->pageCount(), 0);
    for (auto& page : pages) {
        EXPECT_EQ(page->parentWidget(), nullptr);
        EXPECT_FALSE(page->isVisible());
    }
    // Destroying the control does not destroy them either.
    tabs->addPage("again", 0, pages[0].get());
    // A QWidget deletes its children, so the control has to detach the page first; otherwise the
    // fixture's unique_ptr would delete it a second time.
    dialog.reset();
    EXPECT_EQ(pages[0]->parentWidget(), nullptr);
}

}  // namespace
}  // namespace orbilo
