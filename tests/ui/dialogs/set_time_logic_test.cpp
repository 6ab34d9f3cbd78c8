// The program time dialog's arithmetic without its widgets: opening, the
// spin steps, typed digits, the chosen date and rate; and the typed hour of
// the pass window dialog.
#include "ui/dialogs/set_time_logic.h"

#include <gtest/gtest.h>

#include <string>

namespace orbilo {
namespace {

// The time of day travels as a fraction of the day: 12:00 on the 22nd is passed as day 22.5.
JulianDate at(int year, int month, int day, int hour, int minute, double second) {
    return julianFromCalendar(day + hour / 24.0 + minute / 1440.0 + second / 86400.0, static_cast<int16_t>(month),
                              static_cast<int16_t>(year));
}

// "HH:MM:SS" as the five fields show it.
std::string clockText(const SetTimeLogic& logic) {
    const ShownTime s = logic.shown();
    std::string hour = s.fields[0];
    // Hours below 10 are padded with a blank, as in " 7". Turning it into a zero keeps the
    // expected texts in one form.
    if (hour[0] == ' ') hour[0] = '0';
    return hour + ":" + s.fields[1] + s.fields[2] + ":" + s.fields[3] + s.fields[4];
}

TEST(SetTimeLogicTest, OpensHalfASecondPastTheSecondWithTheHourActive) {
    // A moment on the second comes out of the calendar a hair short of it.
    const JulianDate now = at(2026, 12, 22, 23, 59, 59);
    const SetTimeLogic logic(now, 5.0, 0.0);
    // The tolerance is in days: 1e-9 is under a tenth of a millisecond, near the resolution of a
    // double holding a Julian date.
    EXPECT_NEAR(logic.editTime(), at(2026, 12, 22, 23, 59, 59.5), 1e-9);
    EXPECT_EQ(logic.shown().date, "Dec 22, 2026");
    EXPECT_EQ(logic.shown().fields, (std::array<std::string, 5>{"23", "5", "9", "5", "9"}));
    EXPECT_EQ(logic.activeField(), TimeField::Hour);
    EXPECT_EQ(logic.rateIndex(), 8);  // 10x, the first rate not below 5
    EXPECT_EQ(logic.chosenRate(), 10.0);
    // A rate above the highest entry, 60x, has no successor in the list and falls back to 1x.
    EXPECT_EQ(SetTimeLogic(now, 61.0, 0.0).chosenRate(), 1.0);
}

TEST(SetTimeLogicTest, HourSpinPastMidnightMovesTheDateInTheShownZone) {
    // 23:59:59 in a zone of +5:30 is 18:29:59 UTC.
    SetTimeLogic logic(at(2026, 12, 22, 18, 29, 59), 1.0, 5.5);
    // A negative step moves the time forward, the reverse of what the sign suggests. One step
    // takes 23:59:59 to 00:59:59 on the next day, and the two positive steps that follow bring it
    // to 22:59:59 on the first day.
    logic.spin(-1);
    EXPECT_EQ(logic.shown().date, "Dec 23, 2026");
    EXPECT_EQ(clockText(logic), "00:59:59");
    logic.spin(1);
    logic.spin(1);
    EXPECT_EQ(logic.shown().date, "Dec 22, 2026");
    EXPECT_EQ(clockText(logic), "22:59:59");
}

TEST(SetTimeLogicTest, TypedDigitsReplaceTheirFieldOnly) {
    struct Case {
        TimeField field;
        const char* typed;
        const char* shown;  // nullptr: refused, nothing changes
    };
    const Case cases[] = {
        {TimeField::Hour, "7", "07:34:56"},         {TimeField::Hour, " 9", "09:34:56"},
        {TimeField::Hour, "0", "00:34:56"},         {TimeField::Hour, "23", "23:34:56"},
        {TimeField::Hour, "24", nullptr},           {TimeField::Hour, "123", nullptr},
        {TimeField::Hour, "1a", nullptr},           {TimeField::Hour, "-1", nullptr},
        {TimeField::Hour, "", nullptr},             {TimeField::MinuteTens, "0", "12:04:56"},
        {TimeField::MinuteTens, "5", "12:54:56"},   {TimeField::MinuteTens, "6", nullptr},
        {TimeField::MinuteUnits, "9", "12:39:56"},  {TimeField::MinuteUnits, "10", nullptr},
        {TimeField::SecondTens, "0", "12:34:06"},   {TimeField::SecondTens, "6", nullptr},
        {TimeField::SecondUnits, "0", "12:34:50"},  {TimeField::SecondUnits, "x", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into field " + std::to_string(static_cast<int>(c.field)));
        // Each case starts again from 12:34:56, so the expected text differs from it in the typed
        // field alone.
        SetTimeLogic logic(at(2026, 12, 22, 12, 34, 56), 1.0, 0.0);
        const JulianDate before = logic.editTime();
        EXPECT_EQ(logic.type(c.field, c.typed), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(clockText(logic), c.shown);
            EXPECT_EQ(logic.shown().date, "Dec 22, 2026");
        } else {
            // Exact equality, since a refused text must not even rewrite the time through a
            // conversion that could shift its last digits.
            EXPECT_EQ(logic.editTime(), before);
        }
    }
}

TEST(SetTimeLogicTest, TheActiveFieldIsTheOneTheSpinMoves) {
    SetTimeLogic logic(at(2026, 12, 22, 12, 34, 56), 1.0, 0.0);
    // The step size follows the active field: ten minutes forward from 12:34:56 gives 12:44:56,
    // then one second back gives 12:44:55.
    logic.activate(TimeField::MinuteTens);
    logic.spin(-1);
    EXPECT_EQ(clockText(logic), "12:44:56");
    logic.activate(TimeField::SecondUnits);
    logic.spin(1);
    EXPECT_EQ(clockText(logic), "12:44:55");
}

TEST(SetTimeLogicTest, AChosenDateKeepsTheTimeOfDayAndAChosenRateIsTheClocks) {
    SetTimeLogic logic(at(2026, 12, 22, 7, 8, 9), 1.0, -3.5);
    // The time is taken as shown in the zone of -3:30, where 07:08:09 UTC reads 03:38:09. The date
    // is chosen in that zone too.
    const std::string time = clockText(logic);
    logic.chooseDate(2027, 3, 5);
    EXPECT_EQ(logic.shown().date, "Mar 05, 2027");
    EXPECT_EQ(clockText(logic), time);
    // The entries run from 0 to 10, from -60x to 60x, and entry 4 is -1x. An index past the end is
    // ignored and the last choice stands.
    logic.chooseRate(4);
    EXPECT_EQ(logic.chosenRate(), -1.0);
    logic.chooseRate(11);  // no such entry
    EXPECT_EQ(logic.chosenRate(), -1.0);
}

TEST(PassWindowHourTest, ATypedHourMovesWholeHoursOnTheShownDate) {
    // 16:00:00.5 UTC shows as 21:30 in a zone of +5:30.
    const JulianDate t = at(2026, 12, 22, 16, 0, 0.5);
    // From 21:30 to 07:30 on the same shown date is 14 hours back, so 16:00:00.5 UTC becomes
    // 02:00:00.5. The shown half hour stays because the move is in whole hours.
    EXPECT_NEAR(withShownHour(t, 5.5, 7), at(2026, 12, 22, 2, 0, 0.5), 1e-9);
    EXPECT_NEAR(withShownHour(t, 5.5, 21), t, 1e-9);
    EXPECT_NEAR(withShownHour(t, 0.0, 0), at(2026, 12, 22, 0, 0, 0.5), 1e-9);
    EXPECT_EQ(typedHour("7"), 7);
    EXPECT_EQ(typedHour(" 9"), 9);
    EXPECT_EQ(typedHour("23"), 23);
    // The result -1 stands for text that is no hour, be it out of range, followed by a letter or
    // empty. It cannot be mistaken for an hour, as those run from 0 to 23.
    EXPECT_EQ(typedHour("24"), -1);
    EXPECT_EQ(typedHour("9h"), -1);
    EXPECT_EQ(typedHour(""), -1);
}

}  // namespace
}  // namespace orbilo
