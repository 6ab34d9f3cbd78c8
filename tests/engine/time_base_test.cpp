/*
 * Checks the conversions between calendar dates, days of the year and Julian dates, and the
 * sidereal angle, against published values and against each other. Most date tests go to a Julian
 * date and back, so an error in one direction shows unless the other cancels it; the published
 * dates pin down both. The zone travels inside CalendarTime and has to be set before decoding,
 * since the decoder reads it from the object that it fills.
 */
#include "engine/time_base.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"

namespace orbilo {
namespace {

TEST(TimeBase, JulianFromCalendarOfJ2000Midnight) { EXPECT_DOUBLE_EQ(julianFromCalendar(1.0, 1, 2000), 2451544.5); }

TEST(TimeBase, SiderealAngleAtJ2000) { EXPECT_NEAR(siderealAngle(2451545.0), 4.8949612, 5e-8); }

// Greenwich mean sidereal time of published examples (Meeus, ch. 12), in
// seconds of the sidereal day. Before 2000 the angle comes out negative, one
// turn below the usual value.
TEST(TimeBase, SiderealAngleMatchesPublishedTimes) {
    struct Case {
        JulianDate jd;
        double seconds;
    };
    for (const Case& c : {Case{2446895.5, 13 * 3600 + 10 * 60 + 46.3668},  // 1987-04-10 0 h
                          Case{2446896.30625, 8 * 3600 + 34 * 60 + 57.0896}}) {  // 1987-04-10 19:21
        // One turn is added before fmod because fmod keeps the sign of its argument; a result in
        // the turn below zero then lands between 0 and two pi. The 5e-8 rad allowed is about
        // 0.0007 s of sidereal time.
        const double angle = std::fmod(siderealAngle(c.jd) + kTwoPi, kTwoPi);
        EXPECT_NEAR(angle, c.seconds / 86400.0 * kTwoPi, 5e-8) << c.jd;
    }
}

TEST(TimeBase, PublishedJulianDates) {
    struct Case {
        double day;
        int16_t month, year;
        JulianDate jd;
    };
    for (const Case& c : {Case{4.81, 10, 1957, 2436116.31}, Case{27.0, 1, 1988, 2447187.5},
                          Case{19.5, 6, 1988, 2447332.0}, Case{1.5, 1, 2000, 2451545.0}}) {
        EXPECT_NEAR(julianFromCalendar(c.day, c.month, c.year), c.jd, 1e-9) << c.jd;
        CalendarTime back;
        calendarFromJulian(c.jd, back);
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        // Folds the clock time back into a fraction of the day: day 4 at 19:26:24 gives 4.81
        // again.
        EXPECT_NEAR(back.day + (back.hour + (back.minute + back.second / 60.0) / 60.0) / 24.0, c.day, 1e-8);
    }
}

TEST(TimeBase, CalendarTimeCarriesItsZone) {
    CalendarTime local;
    local.year = 2003;
    local.month = 1;
    local.day = 1;
    local.hour = 1;
    local.minute = 30;
    local.tzHours = 2.0;  // 23:30 UTC the day before
    const JulianDate jd = julianFromCalendarTime(local);
    EXPECT_NEAR(jd, julianFromCalendar(31.0 + 23.5 / 24.0, 12, 2002), 1e-9);
    CalendarTime back;
    back.tzHours = 2.0;
    // The added 1e-9 day, about 86 microseconds, keeps a date that rounded to just below 01:30
    // from decoding as minute 29.
    calendarFromJulian(jd + 1e-9, back);
    EXPECT_EQ(back.day, 1);
    EXPECT_EQ(back.hour, 1);
    EXPECT_EQ(back.minute, 30);
}

TEST(TimeBase, DayPastYearEndGivesMonth13AndNextJanuary) {
    int16_t month = 0;
    double day = 0;
    // 2001 has 365 days, so day 366.5 lies 1.5 into the following January. The split reports that
    // as month 13 of the same year, and julianFromCalendar must accept such a month.
    splitYearDay(2001, 366.5, month, day);
    EXPECT_EQ(month, 13);
    EXPECT_DOUBLE_EQ(day, 1.5);
    EXPECT_DOUBLE_EQ(julianFromCalendar(day, month, 2001), julianFromCalendar(1.5, 1, 2002));
}

TEST(TimeBase, CalendarRoundTrip) {
    CalendarTime c;
    c.tzHours = 0;
    calendarFromJulian(julianFromCalendar(5.75, 9, 2002), c);
    EXPECT_EQ(c.year, 2002);
    EXPECT_EQ(c.month, 9);
    EXPECT_EQ(c.day, 5);
    EXPECT_EQ(c.hour, 18);
}

}  // namespace
}  // namespace orbilo
