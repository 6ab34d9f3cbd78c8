/*
 * Checks how Julian dates become date and time texts, and how compiler date and time texts become
 * a build identifier. Test times are built from calendar fields by utc, and narrow wraps the
 * formatter that writes into a caller's buffer. The formats differ in how they treat fractions:
 * formatTime rounds to the nearest second, the narrow text with seconds cuts them off, and the
 * narrow text without seconds rounds to the minute.
 */
#include "engine/time_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace orbilo {
namespace {

JulianDate utc(int year, int month, int day, int hour = 0, int minute = 0, double second = 0.0) {
    CalendarTime c;
    c.year = static_cast<int16_t>(year);
    c.month = static_cast<int16_t>(month);
    c.day = static_cast<int16_t>(day);
    c.hour = static_cast<int16_t>(hour);
    c.minute = static_cast<int16_t>(minute);
    c.second = second;
    return julianFromCalendarTime(c);
}

std::string narrow(JulianDate jd, int mode, double tz = 0.0) {
    // The longest narrow text, such as "09.05 10:59:59", has 14 characters and fits. The string is
    // built from the returned length, so it doesn't depend on a terminator.
    char buffer[16] = {};
    const size_t n = formatDateTimeNarrow(buffer, sizeof buffer, jd, tz, mode);
    return std::string(buffer, n);
}

TEST(TimeText, DateTextsAndZones) {
    EXPECT_EQ(formatDateShort(utc(2002, 9, 5, 12), 0.0), "02.09.05");
    EXPECT_EQ(formatDateLong(utc(2002, 8, 20, 12), 0.0), "Aug 20, 2002");
    EXPECT_EQ(formatDateShort(utc(2009, 1, 2), 0.0), "09.01.02");
    // The zone moves the date across the day, month and year boundaries.
    EXPECT_EQ(formatDateShort(utc(2002, 12, 31, 23, 30), 1.0), "03.01.01");
    EXPECT_EQ(formatDateLong(utc(2003, 1, 1, 0, 30), -1.0), "Dec 31, 2002");
    // 22:00 plus 2.5 hours is 00:30 on the next day, and the day after 29 February is 1 March.
    EXPECT_EQ(formatDateLong(utc(2004, 2, 29, 22), 2.5), "Mar 01, 2004");
}

TEST(TimeText, TimeRoundsToNearestSecond) {
    struct Case {
        double second;
        const char* text;
    };
    for (const Case& c : {Case{12.0, "10:20:12"}, Case{12.4, "10:20:12"}, Case{12.6, "10:20:13"}})
        EXPECT_EQ(formatTime(utc(2002, 9, 5, 10, 20, c.second), 0.0), c.text) << c.second;
    // 59.6 s rounds up to 60, which must carry through minute and hour to midnight rather than
    // show as ":60".
    EXPECT_EQ(formatTime(utc(2002, 9, 5, 23, 59, 59.6), 0.0), "00:00:00");
    EXPECT_EQ(formatTime(utc(2002, 9, 5, 23, 15), 5.75), "05:00:00");
}

TEST(TimeText, NarrowWithSecondsTruncates) {
    // Unlike formatTime, this mode leaves 59.9 s at 59, so the minute and the hour stay as well.
    EXPECT_EQ(narrow(utc(2002, 9, 5, 10, 59, 59.9), kNarrowWithSeconds), "09.05 10:59:59");
    EXPECT_EQ(narrow(utc(2002, 9, 5, 23, 59, 45), kNarrowWithSeconds, 1.0), "09.06 00:59:45");
}

TEST(TimeText, NarrowRoundedMinuteCarriesThroughTheCalendar) {
    struct Case {
        JulianDate jd;
        const char* text;
    };
    // Exactly 30 s stays in its minute and 31 s moves to the next. The later rows carry that step
    // over the ends of a day, a month and a year, and over the end of February in a common and a
    // leap year.
    const Case cases[] = {
        {utc(2002, 9, 5, 10, 59, 31), "09.05 11:00"},
        {utc(2002, 9, 5, 10, 59, 30), "09.05 10:59"},
        {utc(2002, 9, 5, 10, 59, 29), "09.05 10:59"},
        {utc(2002, 9, 5, 23, 59, 45), "09.06 00:00"},
        {utc(2002, 9, 30, 23, 59, 45), "10.01 00:00"},
        {utc(2002, 12, 31, 23, 59, 45), "01.01 00:00"},
        {utc(2003, 2, 28, 23, 59, 45), "03.01 00:00"},
        {utc(2004, 2, 28, 23, 59, 45), "02.29 00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(narrow(c.jd, kNarrowRoundedMinute), c.text) << c.text;
}

// A Julian date set to a whole second may decode a few microseconds below it;
// the texts must still show the second, the minute and the day that were set.
TEST(TimeText, WholeSecondsShowAsSet) {
    char expected[32];
    for (int second = 0; second < 86400; ++second) {
        const int h = second / 3600, m = second / 60 % 60, s = second % 60;
        const JulianDate jd = utc(2002, 9, 5, h, m, s);
        std::snprintf(expected, sizeof expected, "09.05 %02d:%02d:%02d", h, m, s);
        ASSERT_EQ(narrow(jd, kNarrowWithSeconds), expected);
        // At second 0 and at second 30 the rounded minute equals the cut one, so the first 11
        // characters of the longer text serve as the expected text.
        if (s == 0 || s == 30) {
            ASSERT_EQ(narrow(jd, kNarrowRoundedMinute), std::string(expected, 11));
        }
    }
    for (int day = 0; day < 730; ++day) {
        const JulianDate midnight = utc(2002, 1, 1) + day;
        CalendarTime c;
        // The expected date is read at noon, half a day from either boundary, so a midnight that
        // decodes slightly low can't spoil it. Midnights end in .5, which a double holds exactly,
        // so adding whole days brings no rounding.
        calendarFromJulian(midnight + 0.5, c);
        std::snprintf(expected, sizeof expected, "%02d.%02d.%02d", c.year % 100, c.month, c.day);
        ASSERT_EQ(formatDateShort(midnight, 0.0), expected);
    }
}

TEST(TimeText, NarrowNeverWritesPastItsCapacity) {
    char buffer[14];
    std::memset(buffer, '#', sizeof buffer);
    // A capacity of 13 is one short of the 14 characters, so nothing may be written and the length
    // is 0. A capacity of 11 fits the shorter text exactly, and the byte after it must stay
    // untouched, terminator included.
    EXPECT_EQ(formatDateTimeNarrow(buffer, 13, utc(2002, 9, 5), 0.0, kNarrowWithSeconds), 0u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(formatDateTimeNarrow(buffer, 11, utc(2002, 9, 5), 0.0, kNarrowRoundedMinute), 11u);
    EXPECT_EQ(buffer[11], '#');
}

TEST(TimeText, BuildIdFromCompilerTexts) {
    // The order is year, month, day, hour, two digits each: 03, 03, 31, 16. A one-digit day comes
    // with a space in front, as in the next case, and must give "05".
    EXPECT_EQ(buildIdFrom("Mar 31 2003", "16:58:30"), "03033116");
    EXPECT_EQ(buildIdFrom("Jan  5 2024", "07:01:02"), "24010507");
    EXPECT_EQ(buildIdFrom("Dec 25 1999", "23:00:00"), "99122523");
    EXPECT_EQ(buildId().size(), 8u);
    // Malformed texts give a well-formed identifier without reading past them.
    EXPECT_EQ(buildIdFrom("Foo", ""), "  000000");
}

}  // namespace
}  // namespace orbilo
