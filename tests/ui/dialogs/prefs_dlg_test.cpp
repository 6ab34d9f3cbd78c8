// The preferences dialog on screen: its tabs and pages, "Done" with its
// messages, the manual offsets shown and hidden, and the tab each page
// opens it on.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTextBrowser>
#include <fstream>
#include <tuple>
#include <functional>
#include <vector>

#include "engine/message_box.h"
#include "ui/support/prefs_dlg_support.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"
#include "support/fake_system_services.h"
#include "ui/state/program_state.h"
#include "ui/dialogs/obs_loc_dlg.h"
#include "ui/dialogs/prefs_dlg.h"
#include "ui/dialogs/prefs_pages.h"
#include "ui/pages/page_factory.h"
#include "ui/platform/controls.h"
#include "ui/platform/help_window.h"
#include "ui/shell/commands.h"
#include "ui/shell/main_frame.h"
#include "ui/platform/page_tab_ctrl.h"

namespace orbilo {
namespace {

// Drives the preferences dialog as a user would and checks the preferences record, the messages
// and the announcements that follow. Controls are looked up by number, first the page and then the
// control on it. One fixture opens the dialog directly on a given tab, runs a piece of work while
// it is open and returns its result. The other starts the main window and opens the dialogs
// through its menu, with a handler standing in for the user.
void setText(const QWidget& dialog, int pageId, int id, const char* text) {
    auto* page = findControl<QWidget>(&dialog, pageId);
    ASSERT_NE(page, nullptr) << pageId;
    auto* edit = findControl<QLineEdit>(page, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(text);
}

// The page is looked up first because control numbers repeat between pages: 1025 is a text field
// on page 146 and a checkbox on page 148.
QComboBox* list(const QWidget& dialog, int pageId, int id) {
    return findControl<QComboBox>(findControl<QWidget>(&dialog, pageId), id);
}

// Expects the page and the field to exist, since neither result is checked before it is used.
QString textOf(const QWidget& dialog, int pageId, int id) {
    return findControl<QLineEdit>(findControl<QWidget>(&dialog, pageId), id)->text();
}

void clickDone(QWidget& dialog) { findControl<QPushButton>(&dialog, CPrefsDlg::kIdDone)->click(); }

class PrefsDialogTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is built, and run() builds one.
    void SetUp() override { test::qtApp(); }

    // Opens the dialog on a tab; `work` acts on it while it is open. The
    // dialog's result, 0 while it has not closed.
    int run(int firstTab, const std::function<void(CPrefsDlg&)>& work) {
        // The dialog lives only for this call, so the work must not keep pointers to its controls.
        // The state outlives it and can be checked afterwards.
        CPrefsDlg dialog(nullptr, state, firstTab);
        return test::runWhileOpen(dialog, [&](ModalDialog& d) {
            work(static_cast<CPrefsDlg&>(d));
            return d.result();
        });
    }

    test::FakeSystemServices system;
    ProgramState state;
    test::Announcements announced{state};
    test::RecordedMessages recorded;
    // A shorthand for the recorder's list. It must be declared after the recorder, because it is
    // bound to one of its members.
    std::vector<MessageRequest>& messages = recorded.shown;
};

TEST_F(PrefsDialogTest, FiveTabsHostTheirPagesAndShowTheRecord) {
    // The record is filled before the dialog opens, because the pages take their first values from
    // it.
    state.prefs.trackedSats = 7;
    state.prefs.sysTzMode = 3;
    state.prefs.sysTzOffset = 5.5;
    state.prefs.twilight = 3;
    run(kPrefsTabClock, [](CPrefsDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Preferences");
        CPageTabCtrl& tabs = d.tabs();
        const std::vector<std::pair<QString, int>> expected = {
            {"App", 146}, {"Clock", 164}, {"Map", 148}, {"Sky", 149}, {"Pass", 150}};
        ASSERT_EQ(tabs.pageCount(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(tabs.itemText(i), expected[i].first);
            EXPECT_EQ(static_cast<CPrefsPage*>(tabs.page(i))->dialogId(), expected[i].second);
            EXPECT_EQ(tabs.value(i), i);
            // isHidden reports whether a page itself was hidden, whatever the state of the window
            // around it.
            EXPECT_EQ(tabs.page(i)->isHidden(), i != kPrefsTabClock) << i;
        }
        EXPECT_EQ(tabs.currentIndex(), kPrefsTabClock);
        EXPECT_EQ(textOf(d, 146, 1024), "7");
        EXPECT_EQ(textOf(d, 146, 1025), "2");
        EXPECT_EQ(textOf(d, 164, 1050), "5.50");
        // The field shows degrees although the record holds radians.
        EXPECT_EQ(textOf(d, 150, 1031), "10");
        // The stored twilight value is one more than the list index, so 3 picks the third entry.
        // Choosing index 0 in a later test stores 1.
        EXPECT_EQ(list(d, 150, 1032)->currentText(), "Astronomical (18 deg)");
        EXPECT_EQ(list(d, 164, 1047)->currentText(), "Set Manually");
        EXPECT_EQ(list(d, 164, 1048)->currentText(), "From Obs Location");
        EXPECT_TRUE(findControl<QCheckBox>(findControl<QWidget>(&d, 148), 1025)->isChecked());
        EXPECT_FALSE(findControl<QCheckBox>(findControl<QWidget>(&d, 149), 1028)->isChecked());
        // "Displayed Sats:" and "Calc Interval:" take digits only as typed.
        for (int id : {1024, 1025}) {
            QLineEdit* field = findControl<QLineEdit>(findControl<QWidget>(&d, 146), id);
            field->setText("");
            // Characters have to arrive as key presses, because setText does not pass through a
            // line edit's validator. The minus and the letter are dropped and the two digits stay,
            // which gives 12.
            for (int key : {Qt::Key_Minus, Qt::Key_A, Qt::Key_1, Qt::Key_2}) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)).toLower());
                QApplication::sendEvent(field, &press);
            }
            EXPECT_EQ(field->text(), "12") << id;
        }
    });
}

TEST_F(PrefsDialogTest, DoneStopsAtTheFirstBadFieldWithEarlierFieldsStored) {
    struct Case {
        int pageId, id;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {146, 1024, "0", "Displayed Sats (App tab) can range from 1 thru 20"},
        {146, 1024, "21", "Displayed Sats (App tab) can range from 1 thru 20"},
        {146, 1025, "31", "Calc interval (App tab) can range from 1 thru 30 secs"},
        {150, 1031, "91", "Min Culmination (Pass tab) can range from 0 thru 90 degrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fields stored before an error stay in the record, so each case needs fresh preferences.
        state.prefs = Prefs{};
        messages.clear();
        const int result = run(kPrefsTabApp, [&](CPrefsDlg& d) {
            list(d, 146, 1023)->setCurrentIndex(1);  // "North:" Magnetic
            // A valid value that the case's own text replaces when it is aimed at the same field.
            setText(d, 146, 1024, "5");
            list(d, 150, 1030)->setCurrentIndex(0);  // "Search for:" All Passes
            setText(d, c.pageId, c.id, c.text);
            clickDone(d);
        });
        // The result is also 0 for a dialog that was cancelled; here it goes with the single error
        // message that kept Done from finishing.
        EXPECT_EQ(result, 0);  // still open
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Error");
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(state.prefs.northRef, 1);
        const bool pastApp = c.pageId == 150;
        // A bad 1024 field leaves the default 1. In the other cases that field was checked
        // earlier, so its 5 is already stored.
        EXPECT_EQ(state.prefs.trackedSats, c.id == 1024 ? 1 : 5);
        // The Pass page comes after the App page. Its search choice is stored only if the App page
        // had no error, and then even though the culmination field below it is refused.
        EXPECT_EQ(state.prefs.passSearch, pastApp ? 0 : 1);
        // Some fields have changed by now, but nothing is announced until all pages are accepted.
        EXPECT_EQ(announced.preferences, 0);
    }
}

TEST_F(PrefsDialogTest, DoneStoresEveryPageAndRestartsTheTrackedSet) {
    // The dialog opens on the Pass tab, while most edits go to pages that were not brought to the
    // front. Done has to read them all the same.
    const int result = run(kPrefsTabPass, [](CPrefsDlg& d) {
        setText(d, 146, 1025, "30");
        list(d, 164, 1048)->setCurrentIndex(3);
        // The lowest offset that the range check lets through.
        setText(d, 164, 1052, "-13");
        findControl<QCheckBox>(findControl<QWidget>(&d, 149), 1028)->setChecked(true);
        setText(d, 150, 1031, "10");
        list(d, 150, 1032)->setCurrentIndex(0);
        clickDone(d);
    });
    EXPECT_EQ(result, CPrefsDlg::kIdDone);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(state.prefs.calcInterval, 30);
    EXPECT_EQ(state.prefs.dispTzMode, 3);
    EXPECT_EQ(state.prefs.dispTzOffset, -13.0);
    EXPECT_EQ(state.prefs.skyInvertEW, 1);
    // Ten degrees times 0.017453292, the factor to radians.
    EXPECT_DOUBLE_EQ(state.prefs.minCulmination, 0.17453292);
    EXPECT_EQ(state.prefs.twilight, 1);
    // One announcement covers the changes of all pages together.
    EXPECT_EQ(announced.preferences, 1);
    // Shown again as it was typed.
    run(kPrefsTabPass, [](CPrefsDlg& d) { EXPECT_EQ(textOf(d, 150, 1031), "10"); });
}

TEST_F(PrefsDialogTest, ManualOffsetsShowOnlyWithSetManuallyAndAreCheckedHidden) {
    run(kPrefsTabClock, [&](CPrefsDlg& d) {
        QWidget* page = findControl<QWidget>(&d, 164);
        // Each triple is a mode list, its offset label and its offset field, for the system zone
        // and then the display zone.
        for (auto [mode, label, edit] : {std::tuple{1047, 1049, 1050}, std::tuple{1048, 1051, 1052}}) {
            SCOPED_TRACE(mode);
            QComboBox* modes = list(d, 164, mode);
            auto shown = [&] {
                // Asks whether the label would be visible if the page were, so the answer does not
                // depend on the window being on screen. The label and the field must agree.
                const bool labelShown = findControl<QLabel>(page, label)->isVisibleTo(page);
                EXPECT_EQ(findControl<QLineEdit>(page, edit)->isVisibleTo(page), labelShown);
                return labelShown;
            };
            // "Set Manually" is entry 3. The sequence enters and leaves it twice, to show that the
            // offset comes back as well as goes away.
            for (int entry : {0, 3, 2, 3, 1}) {
                modes->setCurrentIndex(entry);
                EXPECT_EQ(shown(), entry == 3) << entry;
            }
        }
        // Hidden, but still checked.
        list(d, 164, 1047)->setCurrentIndex(0);
        // An offset of 20 is outside the range, and choosing another mode does not excuse it: Done
        // still refuses it with a message.
        setText(d, 164, 1050, "20");
        clickDone(d);
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Sys Time Zone offset (Clock tab) can range from -13 thru 13 hours.");
    EXPECT_EQ(state.prefs.sysTzMode, 0);
}

TEST_F(PrefsDialogTest, EnterAndEscapeInsideAPageDoNothingAndClosingKeepsTheRecord) {
    int closings = 0;
    const int result = run(kPrefsTabApp, [&](CPrefsDlg& d) {
        // A rejected dialog has the result 0, the same as one still open. Counting the finished
        // signal is what tells the two apart.
        QObject::connect(&d, &QDialog::finished, [&] { ++closings; });
        setText(d, 146, 1024, "9");
        QWidget* field = findControl<QLineEdit>(findControl<QWidget>(&d, 146), 1024);
        for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
            // Qt passes a key press that a field does not accept on to its parent widgets, so the
            // keys have to be stopped before they reach the dialog.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(field, &press);
        }
        // Enter reaching the dialog would have stored the field and closed it.
        EXPECT_EQ(state.prefs.trackedSats, 1);
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(closings, 0);
        // Closing this way stores nothing: the 9 typed above is dropped and the record keeps its
        // 1.
        d.reject();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(state.prefs.trackedSats, 1);
    EXPECT_EQ(announced.preferences, 0);
}

// Through the frame and its pages' "Preferences..." command.
class PrefsFromPagesTest : public ::testing::Test {
protected:
    void SetUp() override { test::qtApp(); }
    void TearDown() override {
        // The handler holds references to a test's local variables, so it is removed first. The
        // frame goes next, and deletions Qt has postponed then run while the program state still
        // exists.
        setModalDialogHandler({});
        frame.reset();
        test::runDeferredDeletes();
    }
    test::FakeSystemServices system;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(PrefsFromPagesTest, EachPageOpensTheDialogOnItsOwnTab) {
    test::startClassicWindow(state, frame, createProgramPage);
    const std::pair<PageId, int> cases[] = {{PageId::SatList, kPrefsTabApp},
                                            {PageId::Map, kPrefsTabMap},
                                            {PageId::Sky, kPrefsTabSky},
                                            {PageId::PassList, kPrefsTabPass}};
    for (const auto& [page, tab] : cases) {
        SCOPED_TRACE(pageIndex(page));
        frame->switchPage(page);
        // Lets postponed deletions happen before the menu action is looked up, so nothing waiting
        // to be deleted is still around.
        test::runDeferredDeletes();
        // Stays -1 if the dialog never opens, which matches no tab.
        int shownTab = -1;
        // The handler runs while the action is being triggered and answers with Cancel at once.
        // That is why the tab can be checked right after trigger().
        setModalDialogHandler([&](ModalDialog& d) {
            if (d.dialogId() == CPrefsDlg::kDialogId) shownTab = static_cast<CPrefsDlg&>(d).tabs().currentIndex();
            return kResultCancel;
        });
        // Menu actions carry their command number as the object name.
        QAction* action = frame->menuBar()->findChild<QAction*>(QString::number(kCmdPreferences));
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(shownTab, tab);
    }
}

TEST_F(PrefsFromPagesTest, MenuOpensBothDialogsAndF1ShowsTheirHelp) {
    // The help page has to be in the folder before F1 asks for it. It holds only the "prefs"
    // anchor; the other one is still seen in the window's address, which is all that is compared.
    std::ofstream(system.folder() / "OrbiloRezi.htm") << "<html><body><a name=\"prefs\">Prefs</a></body></html>";
    test::startClassicWindow(state, frame, createProgramPage);
    const std::tuple<int, int, const char*> cases[] = {{kCmdPreferences, CPrefsDlg::kDialogId, "prefs"},
                                                       {kCmdObserverLocation, CObsLocDlg::kDialogId, "obslocdlg"}};
    for (const auto& [command, dialogId, anchor] : cases) {
        SCOPED_TRACE(anchor);
        int opened = 0;
        setModalDialogHandler([&](ModalDialog& d) {
            opened = d.dialogId();
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            // F1 has to be sent from inside the handler, while the dialog exists.
            QApplication::sendEvent(&d, &f1);
            return kResultCancel;
        });
        frame->menuBar()->findChild<QAction*>(QString::number(command))->trigger();
        EXPECT_EQ(opened, dialogId);
        ASSERT_NE(helpWindow(), nullptr);
        EXPECT_EQ(helpWindow()->source().fragment(), anchor);
    }
    // The help window stays open after the dialog that called it is gone, so it is closed here and
    // not left to later tests.
    closeHelpWindow();
}

}  // namespace
}  // namespace orbilo
