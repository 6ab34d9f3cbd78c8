// The program time dialog, the date dialog and the pass window dialog.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>
#include <functional>

#include "engine/time_text.h"
#include "ui/support/shell_qt_app.h"
#include "ui/support/shell_test_support.h"
#include "support/fake_system_services.h"
#include "ui/state/program_state.h"
#include "ui/dialogs/pass_time_dlg.h"
#include "ui/dialogs/set_date_dlg.h"
#include "ui/dialogs/set_time_dlg.h"
#include "ui/platform/controls.h"
#include "ui/platform/up_down_control.h"

namespace orbilo {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

JulianDate utc(int year, int month, int day, int hour, int minute, double second) {
    return julianFromCalendar(day + hour / 24.0 + minute / 1440.0 + second / 86400.0, static_cast<int16_t>(month),
                              static_cast<int16_t>(year));
}

QString textOf(const QWidget& dialog, int id) {
    if (auto* button = findControl<QPushButton>(&dialog, id)) return button->text();
    if (auto* edit = findControl<QLineEdit>(&dialog, id)) return edit->text();
    return "?";
}

void click(const QWidget& dialog, int id) {
    auto* button = findControl<QPushButton>(&dialog, id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

void spinUp(const QWidget& dialog, int times = 1) {
    auto* spin = findControl<UpDownControl>(&dialog, 1018);
    for (int i = 0; i < times; ++i) spin->upButton()->click();
}

void spinDown(const QWidget& dialog) { findControl<UpDownControl>(&dialog, 1018)->downButton()->click(); }

// "Set Date" answers: pick this date and OK, or cancel when none is given.
struct DateAnswer {
    std::optional<QDate> pick;
    QDate shownOnOpening;
};

class TimeDialogTest : public ::testing::Test {
protected:
    void SetUp() override { test::qtApp(); }
    void TearDown() override { setModalDialogHandler({}); }

    // Runs the dialog; `work` acts on it while it is open, and the date
    // dialog, when opened from it, is answered by `date`.
    int run(ModalDialog& dialog, const std::function<void(ModalDialog&)>& work, DateAnswer* date = nullptr) {
        setModalDialogHandler([&](ModalDialog& d) {
            if (d.dialogId() == CSetDateDlg::kDialogId) {
                auto* calendar = findControl<QCalendarWidget>(&d, CSetDateDlg::kIdCalendar);
                if (date) date->shownOnOpening = calendar->selectedDate();
                if (!date || !date->pick) return kResultCancel;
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
    test::Announcements announced{state};
};

// ---- program time dialog

using SetTimeDialogTest = TimeDialogTest;

struct ShownTime {
    QString date, hour, minuteTens, minuteUnits, secondTens, secondUnits;
};

ShownTime shown(const QWidget& d) {
    return {textOf(d, 1006), textOf(d, 1004), textOf(d, 1005), textOf(d, 1007), textOf(d, 1008), textOf(d, 1009)};
}

TEST_F(SetTimeDialogTest, HourSpinPastMidnightMovesTheDate) {
    // 23:59:59 in a zone of +5:30 is 18:29:59 UTC.
    state.prefs.dispTzMode = 3;
    state.prefs.dispTzOffset = 5.5;
    system.setLocal(2026, 12, 22, 18, 29, 59);
    CSetTimeDlg dialog(nullptr, state);
    ShownTime before, after;
    run(dialog, [&](ModalDialog& d) {
        before = shown(d);
        spinUp(d);
        after = shown(d);
    });
    EXPECT_EQ(before.date, "Dec 22, 2026");
    EXPECT_EQ(before.hour, "23");
    EXPECT_EQ(after.date, "Dec 23, 2026");
    EXPECT_EQ(after.hour, " 0");
    EXPECT_EQ(after.minuteTens + after.minuteUnits + after.secondTens + after.secondUnits, "5959");
}

TEST_F(SetTimeDialogTest, EachFieldSpinsByItsOwnStep) {
    system.setLocal(2026, 12, 22, 12, 34, 56);
    struct Case {
        int field;
        const char* shownAfterOneDown;  // hour:minute:second
    };
    const Case cases[] = {
        {1004, "11:34:56"}, {1005, "12:24:56"}, {1007, "12:33:56"}, {1008, "12:34:46"}, {1009, "12:34:55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        CSetTimeDlg dialog(nullptr, state);
        ShownTime after;
        std::vector<bool> pressed;
        run(dialog, [&](ModalDialog& d) {
            click(d, c.field);
            for (int id : {1004, 1005, 1007, 1008, 1009})
                pressed.push_back(findControl<PushButton>(&d, id)->hasPressedLook());
            spinDown(d);
            after = shown(d);
        });
        EXPECT_EQ(dialog.activeField, c.field);
        EXPECT_EQ(std::count(pressed.begin(), pressed.end(), true), 1);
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
        state.clock.rate = rate;
        CSetTimeDlg dialog(nullptr, state);
        QString text;
        run(dialog, [&](ModalDialog& d) { text = findControl<QComboBox>(&d, 1019)->currentText(); });
        const char* const texts[] = {"-60x", "-30x", "-10x", "-2x", "-1x", "0x", "1x", "2x", "10x", "30x", "60x"};
        EXPECT_EQ(text, texts[index]);
        EXPECT_EQ(CSetTimeDlg::rateIndexFor(rate), index);
    }
}

TEST_F(SetTimeDialogTest, DoneSetsTheClockAtTheChosenRate) {
    const std::pair<int, double> cases[] = {{5, 0.0}, {4, -1.0}, {8, 10.0}};
    for (auto [index, rate] : cases) {
        SCOPED_TRACE(rate);
        system.setLocal(2026, 12, 22, 12, 0, 0);
        state.setTime(1.0, 0.0);
        announced.clear();
        CSetTimeDlg dialog(nullptr, state);
        const int result = run(dialog, [&](ModalDialog& d) {
            spinUp(d, 2);  // two hours on
            findControl<QComboBox>(&d, 1019)->setCurrentIndex(index);
            click(d, CSetTimeDlg::kIdDone);
        });
        EXPECT_EQ(result, CSetTimeDlg::kIdDone);
        EXPECT_EQ(announced.time, 1);
        const JulianDate set = utc(2026, 12, 22, 14, 0, 0.5);
        EXPECT_NEAR(state.now(), set, 1e-8);
        system.advanceSeconds(10);
        EXPECT_NEAR(state.now(), set + rate * 10 * kSecond, 1e-8);
    }
}

TEST_F(SetTimeDialogTest, RealtimeReturnsToTheDeviceClock) {
    state.setTime(0.0, utc(2020, 1, 1, 0, 0, 0));
    CSetTimeDlg dialog(nullptr, state);
    const int result = run(dialog, [&](ModalDialog& d) {
        findControl<QComboBox>(&d, 1019)->setCurrentIndex(0);
        click(d, CSetTimeDlg::kIdRealtime);
    });
    EXPECT_EQ(result, CSetTimeDlg::kIdRealtime);
    EXPECT_TRUE(state.clock.isRealtime());
    EXPECT_EQ(state.clock.rate, 1.0);
    EXPECT_EQ(announced.time, 1);
}

TEST_F(SetTimeDialogTest, CancelAndTheDialogsOwnOkChangeNothing) {
    const JulianDate t = utc(2025, 6, 1, 8, 0, 0);
    for (bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "Cancel");
        state.setTime(2.0, t);
        const ProgramClock before = state.clock;
        CSetTimeDlg dialog(nullptr, state);
        run(dialog, [&](ModalDialog& d) {
            spinUp(d, 3);
            findControl<QComboBox>(&d, 1019)->setCurrentIndex(0);
            if (byEnter) test::pressKey(&d, Qt::Key_Return);
            else click(d, CSetTimeDlg::kIdCancel);
        });
        EXPECT_EQ(state.clock.rate, before.rate);
        EXPECT_EQ(state.clock.refDeviceJd, before.refDeviceJd);
        EXPECT_EQ(state.clock.refProgramJd, before.refProgramJd);
        EXPECT_EQ(announced.time, 0);
    }
}

TEST_F(SetTimeDialogTest, ChoosingADateKeepsTheTimeOfDay) {
    system.setLocal(2026, 12, 22, 7, 8, 9);
    DateAnswer answer{QDate(2027, 3, 5), {}};
    CSetTimeDlg dialog(nullptr, state);
    ShownTime after;
    run(
        dialog,
        [&](ModalDialog& d) {
            click(d, CSetTimeDlg::kIdDate);
            after = shown(d);
        },
        &answer);
    EXPECT_EQ(answer.shownOnOpening, QDate(2026, 12, 22));
    EXPECT_EQ(after.date, "Mar 05, 2027");
    EXPECT_NEAR(dialog.editTime, utc(2027, 3, 5, 7, 8, 9.5), 1e-8);

    // Cancelled, the date dialog changes nothing.
    DateAnswer cancel;
    CSetTimeDlg second(nullptr, state);
    JulianDate opened = 0;
    run(
        second,
        [&](ModalDialog& d) {
            opened = static_cast<CSetTimeDlg&>(d).editTime;
            click(d, CSetTimeDlg::kIdDate);
        },
        &cancel);
    EXPECT_EQ(second.editTime, opened);
}

// ---- pass window dialog

using PassTimeDialogTest = TimeDialogTest;

TEST_F(PassTimeDialogTest, OpensOnTheNearestWholeHour) {
    struct Case {
        int isEnd;
        int minute;
        int openedHour;
        const char* caption;
    };
    const Case cases[] = {{0, 29, 16, "Set Start Time"}, {0, 31, 17, "Set Start Time"}, {1, 29, 16, "Set End Time"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minute);
        state.prefs.passFrom = c.isEnd ? 0 : utc(2026, 12, 22, 16, c.minute, 0);
        state.prefs.passThru = c.isEnd ? utc(2026, 12, 22, 16, c.minute, 0) : 0;
        CPassTimeDlg dialog(nullptr, state);
        dialog.isEnd = c.isEnd;
        QString caption, hour;
        run(dialog, [&](ModalDialog& d) {
            caption = d.windowTitle();
            hour = textOf(d, 1004);
            click(d, kResultOk);
        });
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(hour.toInt(), c.openedHour);
        EXPECT_NEAR(dialog.editTime, utc(2026, 12, 22, c.openedHour, 0, 0.5), 1e-8);
    }
}

TEST_F(PassTimeDialogTest, NowTakesTheLastHourForTheStartAndTheNextForTheEnd) {
    struct Case {
        int minute;
        int isEnd;
        int hour;
    };
    const Case cases[] = {{20, 0, 10}, {20, 1, 11}, {0, 0, 10}, {0, 1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minute << " end " << c.isEnd);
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
    EXPECT_NEAR(dialog.editTime, utc(2026, 12, 22, 17, 0, 0.5), 1e-8);
}

TEST_F(PassTimeDialogTest, TheDateDialogKeepsTheHourOrNothingChanges) {
    state.prefs.passFrom = utc(2026, 12, 22, 9, 0, 0);
    DateAnswer pick{QDate(2027, 1, 31), {}};
    CPassTimeDlg dialog(nullptr, state);
    run(dialog, [&](ModalDialog& d) { click(d, CPassTimeDlg::kIdDate); }, &pick);
    EXPECT_NEAR(dialog.editTime, utc(2027, 1, 31, 9, 0, 0.5), 1e-8);

    DateAnswer cancel;
    CPassTimeDlg second(nullptr, state);
    run(second, [&](ModalDialog& d) { click(d, CPassTimeDlg::kIdDate); }, &cancel);
    EXPECT_EQ(second.editTime, nearestWholeHour(state.prefs.passFrom));
}

}  // namespace
}  // namespace orbilo
