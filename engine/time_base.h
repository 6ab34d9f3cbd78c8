#pragma once
// Julian dates and the Gregorian calendar (Meeus, Astronomical Algorithms, ch. 7),
// and the Greenwich mean sidereal angle.
#include <cstdint>

namespace orbilo {

using JulianDate = double;  // days, UTC unless a zone offset is named beside it

struct CalendarTime {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    double second = 0.0;
    double tzHours = 0.0;  // zone offset east of UTC; the fields above are local time there
};

// Index 1..12; index 0 is empty.
extern const char* const monthNames[13];

bool isLeapYear(int year);  // divisible by 4: exact for 1901..2099
int daysInMonth(int month, int year);  // month 1..12

// day carries the fraction of the day; month 13 means January of the next year.
JulianDate julianFromCalendar(double day, int16_t month, int16_t year);
// dayOfYear 1.0 = January 1 at 0 h.
void splitYearDay(int16_t year, double dayOfYear, int16_t& month, double& day);
JulianDate julianFromYearDay(int16_t year, double dayOfYear);
JulianDate julianFromCalendarTime(const CalendarTime& c);
// Fills every field of c but tzHours, which the caller sets first.
void calendarFromJulian(JulianDate jd, CalendarTime& c);

double siderealAngle(JulianDate jd);  // radians

// The device's local clock as a UTC Julian date, for a clock that runs tz hours
// east of UTC (whole seconds; the fraction of the second is not read).
JulianDate deviceNow(double tzHours);

}  // namespace orbilo
