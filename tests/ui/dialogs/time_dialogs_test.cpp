// The program time dialog, the date dialog and the pass window dialog: the
// widgets forwarding spins, typing, taps, keys and the date dialog, and the
// program clock and pass window they set.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBrowser>
#include <QToolButton>
#include <cmath>
#include <fstream>
#include <functional>

#include "engine/time_text.h"
#include "ui/support/prefs_dlg_support.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"
#include "support/fake_system_services.h"
#include "ui/state/program_state.h"
#include "ui/dialogs/pass_time_dlg.h"
#include "ui/dialogs/set_date_dlg.h"
#include "ui/dialogs/set_time_dlg.h"
#include "ui/platform/controls.h"
#include "ui/platform/help_window.h"
#include "ui/platform/up_down_control.h"

namespace orbilo {
namespace {

// One second as a fraction of a day, the unit of Julian dates.
constexpr double kSecond = 1.0 / 86400.0;

// Builds the expected moments in UTC. The seconds may carry the half second that the dialogs add
// to the time they edit.
JulianDate utc(int year, int month, int day, int hour, int minute, double second) {
    return julianFromCalendar(day + hour / 24.0 + minute / 1440.0 + second / 86400.0, static_cast<int16_t>(month),
                              static_cast<int16_t>(year));
}

// The same id scheme covers buttons and edit fields, so both kinds are tried. An id that matches
// neither gives "?", which fails the comparison in the test instead of crashing it.
QString textOf(const QWidget& dialog, int id) {
    if (auto* button = findControl<QPushButton>(&dialog, id)) return button->text();
    if (auto* edit = findControl<QLineEdit>(&dialog, id)) return edit->text();
    return "?";
}

void click(const QWidget& dialog, int id) {
    auto* button = findControl<QPushButton>(&dialog, id);
    // A failed assertion leaves this helper but not the test that called it, which goes on with
    // the button unclicked.
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Control 1018 is the spin control in the program time dialog and in the pass window dialog, so
// both groups of tests share these helpers.
void spinUp(const QWidget& dialog, int times = 1) {
    auto* spin = findControl<UpDownControl>(&dialog, 1018);
    for (int i = 0; i < times; ++i) spin->upButton()->click();
}

void spinDown(const QWidget& dialog) { findControl<UpDownControl>(&dialog, 1018)->downButton()->click(); }

// Types into a field as a user does: a tap on it, then the keys.
void typeInto(const QWidget& dialog, int id, const QString& keys) {
    auto* edit = findControl<QLineEdit>(&dialog, id);
    ASSERT_NE(edit, nullptr) << id;
    // The tap comes first because it makes the field the active one, as a user's tap would.
    test::tapAt(edit, edit->rect().center());
    for (QChar key : keys) {
        // For digits the character code equals Qt's key code, so one value serves as both. The
        // event goes straight to this edit, whichever field the dialog has made active in the
        // meantime.
        QKeyEvent press(QEvent::KeyPress, key.unicode(), Qt::NoModifier, QString(key));
        QApplication::sendEvent(edit, &press);
    }
}

// "Set Date" answers: pick this date and OK, or cancel when none is given.
struct DateAnswer {
    // Left empty, the date dialog is cancelled.
    std::optional<QDate> pick;
    // Filled in by the fixture before it picks anything, so a test can check which date the dialog
    // opened with.
    QDate shownOnOpening;
};

class TimeDialogTest : public ::testing::Test {
protected:
    // Qt widgets need an application object, so it is fetched before a test body builds its first
    // dialog.
    void SetUp() override { test::qtApp(); }
    // The handler set by run() refers to that call's arguments, which are gone once it returns.
    // Clearing it keeps a later modal dialog from calling into them.
    void TearDown() override { setModalDialogHandler({}); }

    // Runs the dialog; `work` acts on it while it is open, and the date
    // dialog, when opened from it, is answered by `date`.
    int run(ModalDialog& dialog, const std::function<void(ModalDialog&)>& work, DateAnswer* date = nullptr) {
        // One handler answers both dialogs and tells them apart by id. When `work` clicks the date
        // button, the handler is entered a second time, inside the first call, and takes the date
        // branch. That is why a test can read the updated fields on the line after the click.
        setModalDialogHandler([&](ModalDialog& d) {
            if (d.dialogId() == CSetDateDlg::kDialogId) {
                auto* calendar = findControl<QCalendarWidget>(&d, CSetDateDlg::kIdCalendar);
                if (date) date->shownOnOpening = calendar->selectedDate();
                if (!date || !date->pick) return kResultCancel;
                // The pick goes through the calendar and the OK button, so the date dialog's own
                // way of handing back its result is exercised too.
                calendar->setSelectedDate(*date->pick);
                click(d, kResultOk);
                return d.result();
            }
            work(d);
            return d.result();
        });
        return runModal(dialog);
    }

    test::FakeSystemServices system;
    ProgramState state;
    // Holds a reference to `state` and so has to be declared after it: members are built in this
    // order and destroyed in reverse.
    test::Announcements announced{state};
};

// ---- program time dialog

using SetTimeDialogTest = TimeDialogTest;

struct FieldTexts {
    QString date, hour, minuteTens, minuteUnits, secondTens, secondUnits;
};

FieldTexts shown(const QWidget& d) {
    // The ids follow the order of the members in FieldTexts, date first, since the values are
    // assigned by position.
    return {textOf(d, 1006), textOf(d, 1004), textOf(d, 1005), textOf(d, 1007), textOf(d, 1008), textOf(d, 1009)};
}

TEST_F(SetTimeDialogTest, HourSpinPastMidnightMovesTheDate) {
    // 23:59:59 in a zone of +5:30 is 18:29:59 UTC.
    state.prefs.dispTzMode = 3;
    // Mode 3 puts this offset into effect, so the dialog shows local time while the clock runs in
    // UTC.
    state.prefs.dispTzOffset = 5.5;
    system.setLocal(2026, 12, 22, 18, 29, 59);
    CSetTimeDlg dialog(nullptr, state);
    FieldTexts before, after;
    run(dialog, [&](ModalDialog& d) {
        // The texts are copied out while the dialog is open and compared after it has closed.
        before = shown(d);
        spinUp(d);
        after = shown(d);
    });
    EXPECT_EQ(before.date, "Dec 22, 2026");
    EXPECT_EQ(before.hour, "23");
    EXPECT_EQ(after.date, "Dec 23, 2026");
    // The hour field pads with a blank where the other fields hold a single digit each.
    EXPECT_EQ(after.hour, " 0");
    EXPECT_EQ(after.minuteTens + after.minuteUnits + after.secondTens + after.secondUnits, "5959");
}

TEST_F(SetTimeDialogTest, EachFieldSpinsByItsOwnStep) {
    system.setLocal(2026, 12, 22, 12, 34, 56);
    struct Case {
        // Control id of the field that is tapped before the spin.
        int field;
        const char* shownAfterOneDown;  // hour:minute:second
    };
    const Case cases[] = {
        {1004, "11:34:56"}, {1005, "12:24:56"}, {1007, "12:33:56"}, {1008, "12:34:46"}, {1009, "12:34:55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new dialog for each field opens again at 12:34:56. None of them is confirmed, so the
        // clock stays the same between cases.
        CSetTimeDlg dialog(nullptr, state);
        FieldTexts after;
        std::vector<bool> marked;
        run(dialog, [&](ModalDialog& d) {
            auto* field = findControl<QLineEdit>(&d, c.field);
            test::tapAt(field, field->rect().center());
            for (int id : {1004, 1005, 1007, 1008, 1009}) {
                const QPalette& look = findControl<QLineEdit>(&d, id)->palette();
                // The active field is recognised by its colours: its background is the highlight
                // colour of its own palette. The list gathers this for the five fields, so the
                // test also catches a second field left marked.
                marked.push_back(look.color(QPalette::Base) == look.color(QPalette::Highlight));
            }
            spinDown(d);
            after = shown(d);
        });
        EXPECT_EQ(dialog.activeFieldId(), c.field);
        EXPECT_EQ(marked, std::vector<bool>({c.field == 1004, c.field == 1005, c.field == 1007, c.field == 1008,
                                             c.field == 1009}));
        // The blank in front of a short hour is replaced by a zero to match the expected form.
        const QString text = after.hour.trimmed().rightJustified(2, '0') + ":" + after.minuteTens + after.minuteUnits +
                             ":" + after.secondTens + after.secondUnits;
        EXPECT_EQ(text.toStdString(), c.shownAfterOneDown);
    }
}

TEST_F(SetTimeDialogTest, OpensOnTheFirstRateNotBelowTheClocks) {
    const std::pair<double, int> cases[] = {{-100, 0}, {-60, 0}, {-45, 1}, {-0.5, 5}, {0, 5},
                                            {1, 6},    {5, 8},   {60, 10}, {61, 6},   {1000, 6}};
    for (auto [rate, index] : cases) {
        SCOPED_TRACE(rate);
        // Written straight into the clock, which allows rates that the list does not offer. -45
        // opens on -30x, the first entry not below it, -0.5 opens on 0x, and 61 or 1000 lie past
        // the last entry and open on 1x.
        state.clock.rate = rate;
        CSetTimeDlg dialog(nullptr, state);
        QString text;
        run(dialog, [&](ModalDialog& d) { text = findControl<QComboBox>(&d, 1019)->currentText(); });
        const char* const texts[] = {"-60x", "-30x", "-10x", "-2x", "-1x", "0x", "1x", "2x", "10x", "30x", "60x"};
        EXPECT_EQ(text, texts[index]);
        // The rule is checked on its own as well, so a failure shows whether the lookup or the
        // combo box is at fault.
        EXPECT_EQ(SetTimeLogic::rateIndexFor(rate), index);
    }
}

TEST_F(SetTimeDialogTest, DoneSetsTheClockAtTheChosenRate) {
    const std::pair<int, double> cases[] = {{5, 0.0}, {4, -1.0}, {8, 10.0}};
    for (auto [index, rate] : cases) {
        SCOPED_TRACE(rate);
        system.setLocal(2026, 12, 22, 12, 0, 0);
        // Puts the program clock back to the device time at normal speed. Without it the second
        // case would open on the time and rate set by the first.
        state.setTime(1.0, 0.0);
        // The counter lives as long as the fixture, so the announcement of the previous case has
        // to be dropped for the count of one to hold.
        announced.clear();
        CSetTimeDlg dialog(nullptr, state);
        const int result = run(dialog, [&](ModalDialog& d) {
            spinUp(d, 2);  // two hours on
            findControl<QComboBox>(&d, 1019)->setCurrentIndex(index);
            click(d, CSetTimeDlg::kIdDone);
        });
        EXPECT_EQ(result, CSetTimeDlg::kIdDone);
        EXPECT_EQ(announced.time, 1);
        // Two hours on from 12:00, plus the half second that the dialog adds when it opens.
        const JulianDate set = utc(2026, 12, 22, 14, 0, 0.5);
        EXPECT_NEAR(state.now(), set, 1e-8);
        system.advanceSeconds(10);
        // Ten seconds on the device move the program clock by ten times the rate: not at all at
        // 0x, ten seconds back at -1x, a hundred seconds forward at 10x. This proves that the rate
        // is in use and not just stored.
        EXPECT_NEAR(state.now(), set + rate * 10 * kSecond, 1e-8);
    }
}

TEST_F(SetTimeDialogTest, RealtimeReturnsToTheDeviceClock) {
    state.setTime(0.0, utc(2020, 1, 1, 0, 0, 0));
    CSetTimeDlg dialog(nullptr, state);
    const int result = run(dialog, [&](ModalDialog& d) {
        // Picks -60x on purpose: the realtime button has to disregard the chosen rate and end at
        // 1x.
        findControl<QComboBox>(&d, 1019)->setCurrentIndex(0);
        click(d, CSetTimeDlg::kIdRealtime);
    });
    EXPECT_EQ(result, CSetTimeDlg::kIdRealtime);
    EXPECT_TRUE(state.clock.isRealtime());
    EXPECT_EQ(state.clock.rate, 1.0);
    EXPECT_EQ(announced.time, 1);
}

TEST_F(SetTimeDialogTest, CancelChangesNothing) {
    const JulianDate t = utc(2025, 6, 1, 8, 0, 0);
    state.setTime(2.0, t);
    // A copy taken before the dialog exists, to compare with once the edits have been cancelled.
    const ProgramClock before = state.clock;
    CSetTimeDlg dialog(nullptr, state);
    run(dialog, [&](ModalDialog& d) {
        spinUp(d, 3);
        findControl<QComboBox>(&d, 1019)->setCurrentIndex(0);
        click(d, CSetTimeDlg::kIdCancel);
    });
    EXPECT_EQ(state.clock.rate, before.rate);
    // The two reference moments are compared exactly, in place of the time they yield. A clock set
    // anew to the same time would pass a comparison of now() but fail here.
    EXPECT_EQ(state.clock.refDeviceJd, before.refDeviceJd);
    EXPECT_EQ(state.clock.refProgramJd, before.refProgramJd);
    EXPECT_EQ(announced.time, 0);
}

// "Done" is the default button: Enter applies the edit, from a field too.
TEST_F(SetTimeDialogTest, EnterIsDone) {
    // The key is tried in a field as well because an edit field receives it first and must let it
    // through to the default button.
    for (bool inField : {false, true}) {
        SCOPED_TRACE(inField ? "in the hour field" : "on the dialog");
        system.setLocal(2026, 12, 22, 12, 0, 0);
        state.setTime(1.0, 0.0);
        announced.clear();
        CSetTimeDlg dialog(nullptr, state);
        bool doneIsDefault = false;
        const int result = test::runWhileOpen(dialog, [&](ModalDialog& d) {
            doneIsDefault = findControl<QPushButton>(&d, CSetTimeDlg::kIdDone)->isDefault();
            spinUp(d);
            // Entry 5 is 0x, which differs from the running rate. The stopped clock below
            // therefore shows that Enter applied the choice.
            findControl<QComboBox>(&d, 1019)->setCurrentIndex(5);
            QWidget* target = inField ? findControl<QWidget>(&d, CSetTimeDlg::kIdHour) : &d;
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            // The result is read inside the callback: Enter has been handled by now, since
            // sendEvent returns after delivery.
            return d.result();
        });
        EXPECT_TRUE(doneIsDefault);
        EXPECT_EQ(result, CSetTimeDlg::kIdDone);
        EXPECT_EQ(state.clock.rate, 0.0);
        EXPECT_NEAR(state.now(), utc(2026, 12, 22, 13, 0, 0.5), 1e-8);
        EXPECT_EQ(announced.time, 1);
    }
}

TEST_F(SetTimeDialogTest, TypedDigitsSetTheTimeAndMoveToTheNextField) {
    system.setLocal(2026, 12, 22, 12, 34, 56);
    CSetTimeDlg dialog(nullptr, state);
    FieldTexts after;
    int activeAfterHour = 0;
    run(dialog, [&](ModalDialog& d) {
        // The entries build on each other from 12:34:56: "21" gives 21:34:56, "8" gives 21:38:56,
        // the "7" is refused, "0" gives 21:38:50, and one step down ends at 21:38:49.
        typeInto(d, 1004, "21");
        activeAfterHour = static_cast<CSetTimeDlg&>(d).activeFieldId();
        typeInto(d, 1007, "8");
        typeInto(d, 1008, "7");  // no second has 70: refused, the field shows the time again
        typeInto(d, 1009, "0");
        spinDown(d);  // the units of the second are active now
        after = shown(d);
        click(d, CSetTimeDlg::kIdDone);
    });
    // After a complete hour the tens of the minute, control 1005, are active without a further
    // tap.
    EXPECT_EQ(activeAfterHour, 1005);
    EXPECT_EQ(after.hour + ":" + after.minuteTens + after.minuteUnits + ":" + after.secondTens + after.secondUnits,
              "21:38:49");
    EXPECT_NEAR(state.now(), utc(2026, 12, 22, 21, 38, 49.5), 1e-8);
}

TEST_F(SetTimeDialogTest, F1ShowsItsHelp) {
    // The stream is a temporary, so the page is closed and on disk by the end of this statement,
    // before the dialog looks for it.
    std::ofstream(system.folder() / "OrbiloRezi.htm") << "<html><body><a name=\"settime\">Time</a></body></html>";
    CSetTimeDlg dialog(nullptr, state);
    run(dialog, [](ModalDialog& d) { test::pressKey(&d, Qt::Key_F1); });
    // Checked with ASSERT because the next line uses the pointer. The help window is still there
    // after the dialog has closed.
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(helpWindow()->source().fragment(), "settime");
    // The window belongs to no single test, so it is closed here and does not stay open for the
    // next one.
    closeHelpWindow();
}

TEST_F(SetTimeDialogTest, ChoosingADateKeepsTheTimeOfDay) {
    system.setLocal(2026, 12, 22, 7, 8, 9);
    DateAnswer answer{QDate(2027, 3, 5), {}};
    CSetTimeDlg dialog(nullptr, state);
    FieldTexts after;
    run(
        dialog,
        [&](ModalDialog& d) {
            // The click returns after the date dialog has been answered, so the next line reads
            // the new date.
            click(d, CSetTimeDlg::kIdDate);
            after = shown(d);
        },
        &answer);
    EXPECT_EQ(answer.shownOnOpening, QDate(2026, 12, 22));
    EXPECT_EQ(after.date, "Mar 05, 2027");
    // The date changes but 07:08:09 stays, with the half second from opening still in place.
    EXPECT_NEAR(dialog.logic().editTime(), utc(2027, 3, 5, 7, 8, 9.5), 1e-8);

    // Cancelled, the date dialog changes nothing.
    DateAnswer cancel;
    CSetTimeDlg second(nullptr, state);
    JulianDate opened = 0;
    run(
        second,
        [&](ModalDialog& d) {
            // Read after opening and before the click. It serves as the reference for the exact
            // comparison below, which would notice even a rewrite to nearly the same time.
            opened = static_cast<CSetTimeDlg&>(d).logic().editTime();
            click(d, CSetTimeDlg::kIdDate);
        },
        &cancel);
    EXPECT_EQ(second.logic().editTime(), opened);
}

// ---- pass window dialog

using PassTimeDialogTest = TimeDialogTest;

TEST_F(PassTimeDialogTest, OpensOnTheNearestWholeHour) {
    struct Case {
        // Nonzero when the dialog edits the end of the window, zero for its start.
        int isEnd;
        int minute;
        int openedHour;
        const char* caption;
    };
    const Case cases[] = {{0, 29, 16, "Set Start Time"}, {0, 31, 17, "Set Start Time"}, {1, 29, 16, "Set End Time"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minute);
        // The limit that is not being edited is set to 0. If the dialog read the wrong one of the
        // two, it would open far from hour 16.
        state.prefs.passFrom = c.isEnd ? 0 : utc(2026, 12, 22, 16, c.minute, 0);
        state.prefs.passThru = c.isEnd ? utc(2026, 12, 22, 16, c.minute, 0) : 0;
        CPassTimeDlg dialog(nullptr, state);
        // Set between construction and opening, because the caption and the first time shown
        // depend on it.
        dialog.isEnd = c.isEnd;
        QString caption, hour;
        run(dialog, [&](ModalDialog& d) {
            caption = d.windowTitle();
            hour = textOf(d, 1004);
            click(d, kResultOk);
        });
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(hour.toInt(), c.openedHour);
        // Both sides of the half hour are covered: 16:29 goes down to 16:00 and 16:31 goes up to
        // 17:00. The half second is part of the edited time here too.
        EXPECT_NEAR(dialog.editTime, utc(2026, 12, 22, c.openedHour, 0, 0.5), 1e-8);
    }
}

// The window should cover the present hour, so the start goes down and the end goes up: 10:20
// gives 10 and 11. At exactly 10:00 there is nothing to round, and both give 10.
TEST_F(PassTimeDialogTest, NowTakesTheLastHourForTheStartAndTheNextForTheEnd) {
    struct Case {
        int minute;
        int isEnd;
        int hour;
    };
    const Case cases[] = {{20, 0, 10}, {20, 1, 11}, {0, 0, 10}, {0, 1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minute << " end " << c.isEnd);
        // The device clock is set before the dialog is built, since the "Now" button takes its
        // time from it.
        system.setLocal(2026, 12, 22, 10, c.minute, 0);
        CPassTimeDlg dialog(nullptr, state);
        dialog.isEnd = c.isEnd;
        run(dialog, [&](ModalDialog& d) { click(d, CPassTimeDlg::kIdNow); });
        EXPECT_NEAR(dialog.editTime, utc(2026, 12, 22, c.hour, 0, 0.5), 1e-8);
    }
}

TEST_F(PassTimeDialogTest, SpinningUpFromHour23ShowsHour0OfTheNextDay) {
    state.prefs.passFrom = utc(2026, 12, 22, 23, 0, 0);
    CPassTimeDlg dialog(nullptr, state);
    QString hour, date;
    run(dialog, [&](ModalDialog& d) {
        spinUp(d);
        hour = textOf(d, 1004);
        // Control 1015 shows the date. Without it, a plain wrap of the hour from 23 to 0 on the
        // same day would go unnoticed.
        date = textOf(d, 1015);
    });
    EXPECT_EQ(hour, " 0");
    EXPECT_EQ(date, "Dec 23, 2026");
}

TEST_F(PassTimeDialogTest, HalfHourZonesStillMoveWholeUtcHours) {
    state.prefs.dispTzMode = 3;
    state.prefs.dispTzOffset = 5.5;
    state.prefs.passFrom = utc(2026, 12, 22, 16, 0, 0);
    CPassTimeDlg dialog(nullptr, state);
    QString opened, spun;
    run(dialog, [&](ModalDialog& d) {
        opened = textOf(d, 1004);
        spinUp(d);
        spun = textOf(d, 1004);
    });
    EXPECT_EQ(opened, "21");  // 21:30 in the zone
    EXPECT_EQ(spun, "22");
    // The edited time stays on a whole UTC hour: 17:00 there is 22:30 in the zone. Rounding in the
    // shown zone instead would move it off by half an hour.
    EXPECT_NEAR(dialog.editTime, utc(2026, 12, 22, 17, 0, 0.5), 1e-8);
}

TEST_F(PassTimeDialogTest, TheDateDialogKeepsTheHourOrNothingChanges) {
    state.prefs.passFrom = utc(2026, 12, 22, 9, 0, 0);
    DateAnswer pick{QDate(2027, 1, 31), {}};
    CPassTimeDlg dialog(nullptr, state);
    run(dialog, [&](ModalDialog& d) { click(d, CPassTimeDlg::kIdDate); }, &pick);
    // The hour 9 and the half second are kept while year, month and day are replaced.
    EXPECT_NEAR(dialog.editTime, utc(2027, 1, 31, 9, 0, 0.5), 1e-8);

    DateAnswer cancel;
    CPassTimeDlg second(nullptr, state);
    run(second, [&](ModalDialog& d) { click(d, CPassTimeDlg::kIdDate); }, &cancel);
    // A cancelled date dialog leaves the opening value, so the comparison is exact. The expected
    // side comes from the same rounding function that the opening time has to agree with.
    EXPECT_EQ(second.editTime, nearestWholeHour(state.prefs.passFrom));
}

TEST_F(PassTimeDialogTest, TypedHourKeepsTheDateAndWholeUtcHours) {
    // 16:00 UTC is 21:30 in a zone of +5:30.
    state.prefs.dispTzMode = 3;
    state.prefs.dispTzOffset = 5.5;
    state.prefs.passFrom = utc(2026, 12, 22, 16, 0, 0);
    CPassTimeDlg dialog(nullptr, state);
    QString typed, refused, date;
    JulianDate atSeven = 0;
    run(dialog, [&](ModalDialog& d) {
        typeInto(d, 1004, "7");
        typed = textOf(d, 1004);
        // Saved at this point because the second entry changes the time again.
        atSeven = static_cast<CPassTimeDlg&>(d).editTime;
        // The 3 starts a new entry in place of the 7. Were it added behind it, 73 would be refused
        // and the field would end on 7.
        typeInto(d, 1004, "30");  // the 3 is taken, 30 is no hour
        refused = textOf(d, 1004);
        date = textOf(d, 1015);
    });
    EXPECT_EQ(typed, "7");
    EXPECT_NEAR(atSeven, utc(2026, 12, 22, 2, 0, 0.5), 1e-8);  // 07:30 in the zone
    // The refused text is replaced by the current hour in its padded form, whereas the accepted
    // "7" above stays as typed.
    EXPECT_EQ(refused, " 3");
    EXPECT_EQ(date, "Dec 22, 2026");
    // 03:30 in the zone is 22:00 UTC on the day before. The shown date is the one kept, so the UTC
    // date moves back to the 21st.
    EXPECT_NEAR(dialog.editTime, utc(2026, 12, 21, 22, 0, 0.5), 1e-8);  // 03:30 on Dec 22 in the zone
}

}  // namespace
}  // namespace orbilo
