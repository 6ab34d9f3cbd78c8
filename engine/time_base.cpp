/*
 * Converts between calendar dates, days of the year and Julian dates, and derives the sidereal
 * angle and the current time. Everything that yields a Julian date goes through
 * julianFromCalendar, and zone offsets are subtracted on the way to UTC and added on the way back.
 * The device's clock is read through the installed system services, so a test can set it.
 */
#include "engine/time_base.h"

#include <cmath>

#include "engine/constants.h"
#include "engine/system_services.h"

namespace orbilo {

const char* const monthNames[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool isLeapYear(int year) { return year % 4 == 0; }

int daysInMonth(int month, int year) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (month == 2 && isLeapYear(year)) ? 29 : lengths[month - 1];
}

JulianDate julianFromCalendar(double day, int16_t month, int16_t year) {
    double y = year;
    double m = month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end. Month 13 passed in needs no change, as it already has this form. Noon on 1
    // January 2000 becomes y = 1999, m = 13, b = -13 and gives 2451545.0.
    if (month < 3) {
        y = year - 1;
        m = month + 12;
    }
    const double a = std::trunc(0.01 * y);
    const double b = 2.0 - a + std::trunc(a / 4.0);
    return std::trunc(30.6001 * (m + 1.0)) + std::trunc(365.25 * y) + day + 1720994.5 + b;
}

void splitYearDay(int16_t year, double dayOfYear, int16_t& month, double& day) {
    double rest = dayOfYear - 1.0;
    int m = 0;
    // Whole months are taken off until the rest fits: day 60.5 of 2004 leaves 28.5 after January,
    // so it is 29.5 February. A day past the year's end runs through all twelve and comes out as
    // month 13, which julianFromCalendar accepts.
    for (int i = 1; i <= 12; ++i) {
        const int len = daysInMonth(i, year);
        if (rest < len) break;
        rest -= len;
        ++m;
    }
    day = rest + 1.0;
    month = static_cast<int16_t>(m + 1);
}

JulianDate julianFromYearDay(int16_t year, double dayOfYear) {
    int16_t month = 0;
    double day = 0.0;
    splitYearDay(year, dayOfYear, month, day);
    return julianFromCalendar(day, month, year);
}

JulianDate julianFromCalendarTime(const CalendarTime& c) {
    return julianFromCalendar(c.day + c.hour / 24.0 + c.minute / 1440.0 + c.second / 86400.0, c.month,
                              c.year) -
           c.tzHours / 24.0;
}

void calendarFromJulian(JulianDate jd, CalendarTime& c) {
    // The int16 fields hold years up to 32767. A date beyond that range, or
    // not a number (as a damaged file may hold), is taken as the nearest end,
    // so that it shows as a wrong date instead of overflowing the fields.
    constexpr double kFirst = 0.0;          // 4713 BC, January 1, 0 h
    constexpr double kLast = 13000000.0;    // about AD 30880
    // Julian days begin at noon; the half day moves the break to midnight, so z numbers the civil
    // day and f is its fraction.
    double j = jd + c.tzHours / 24.0 + 0.5;
    // The negated test also catches NaN, for which j < kFirst would be false.
    if (!(j >= kFirst)) j = kFirst;
    if (j > kLast) j = kLast;
    const double z = std::trunc(j);
    const double f = j - z;
    double a = z;
    // Later days get the Gregorian leap-day correction; up to this one the result is in the Julian
    // calendar.
    if (z > 2299160.0) {
        const double alpha = std::trunc((z - 1867216.25) / 36524.25);
        a = z + 1.0 + alpha - std::trunc(alpha / 4.0);
    }
    const double b = a + 1524.0;
    const double cc = std::trunc((b - 122.1) / 365.25);
    const double d = std::trunc(365.25 * cc);
    const double e = std::trunc((b - d) / 30.6001);
    const double dayWithFraction = b - d - std::trunc(30.6001 * e) + f;

    c.day = static_cast<int16_t>(std::trunc(dayWithFraction));
    // e runs from 4 for March to 15 for February, so 14 and 15 belong to the next calendar year.
    // For 2451545.0, e is 14 and cc 6715, giving January 2000.
    c.month = static_cast<int16_t>(e < 14.0 ? e - 1.0 : e - 13.0);
    c.year = static_cast<int16_t>(c.month > 2 ? cc - 4716.0 : cc - 4715.0);
    const double h = (dayWithFraction - c.day) * 24.0;
    c.hour = static_cast<int16_t>(std::trunc(h));
    const double n = (h - c.hour) * 60.0;
    c.minute = static_cast<int16_t>(std::trunc(n));
    c.second = (n - c.minute) * 60.0;
}

double siderealAngle(JulianDate jd) {
    const double ut = (jd + 0.5) - std::floor(jd + 0.5);
    const double jd0 = jd - ut;
    // The polynomial takes the time at 0 h UT; the day's fraction enters separately at the
    // sidereal rate. fmod keeps the sign, so the angle can be negative for dates before 2000.
    const double t = (jd0 - 2451545.0) / 36525.0;
    const double s = 24110.54841 + t * (8640184.812866 + t * (0.093104 - t * 6.2e-6)) + 86636.555366976 * ut;
    return std::fmod(s, 86400.0) * kTwoPi / 86400.0;
}

JulianDate deviceNow(double tzHours) {
    const LocalDateTime t = systemServices().localDateTime();
    return julianFromCalendar(t.day + t.hour / 24.0 + t.minute / 1440.0 + t.second / 86400.0,
                              static_cast<int16_t>(t.month), static_cast<int16_t>(t.year)) -
           tzHours / 24.0;
}

}  // namespace orbilo
