#include "engine/time_base.h"

#include <gtest/gtest.h>

namespace orbilo {
namespace {

TEST(TimeBase, JulianFromCalendarOfJ2000Midnight) { EXPECT_DOUBLE_EQ(julianFromCalendar(1.0, 1, 2000), 2451544.5); }

TEST(TimeBase, SiderealAngleAtJ2000) { EXPECT_NEAR(siderealAngle(2451545.0), 4.8949612, 5e-8); }

TEST(TimeBase, DayPastYearEndGivesMonth13AndNextJanuary) {
    int16_t month = 0;
    double day = 0;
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
