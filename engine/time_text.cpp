#include "engine/time_text.h"

#include <cstdio>
#include <cstdlib>

namespace orbilo {

namespace {

// A Julian date near 2.45e6 days resolves about 40 microseconds, so a time
// set to a whole second can read back a hair below it. Texts that truncate
// look this far ahead (and the minute rounding this far back) so that such
// a time shows as set; one millisecond is far below anything shown.
constexpr double kReadingSlack = 1.0e-3 / 86400.0;  // days

CalendarTime calendarIn(JulianDate jd, double tzHours) {
    CalendarTime c;
    c.tzHours = tzHours;
    calendarFromJulian(jd, c);
    return c;
}

// Moves c to the start of the next minute, carrying through the calendar.
void advanceOneMinute(CalendarTime& c) {
    c.second = 0.0;
    if (++c.minute < 60) return;
    c.minute = 0;
    if (++c.hour < 24) return;
    c.hour = 0;
    if (++c.day <= daysInMonth(c.month, c.year)) return;
    c.day = 1;
    if (++c.month <= 12) return;
    c.month = 1;
    ++c.year;
}

void putTwoDigits(char* out, int value) {
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
}

// Character i of the text, or a blank past its end.
char charAt(std::string_view text, size_t i) { return i < text.size() ? text[i] : ' '; }

int numberAt(std::string_view text, size_t first, size_t count) {
    char digits[8] = {};
    for (size_t i = 0; i < count && i < sizeof digits - 1; ++i) digits[i] = charAt(text, first + i);
    return std::atoi(digits);
}

}  // namespace

std::string formatDateShort(JulianDate jd, double tzHours) {
    const CalendarTime c = calendarIn(jd + kReadingSlack, tzHours);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", c.year % 100, c.month, c.day);
    return text;
}

std::string formatDateLong(JulianDate jd, double tzHours) {
    const CalendarTime c = calendarIn(jd + kReadingSlack, tzHours);
    const char* month = (c.month >= 1 && c.month <= 12) ? monthNames[c.month] : "";
    char text[32];
    std::snprintf(text, sizeof text, "%s %02d, %d", month, c.day, c.year);
    return text;
}

std::string formatTime(JulianDate jd, double tzHours) {
    constexpr double kHalfSecond = 5.787e-6;  // days
    const CalendarTime c = calendarIn(jd + kHalfSecond, tzHours);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", c.hour, c.minute, static_cast<int>(c.second));
    return text;
}

size_t formatDateTimeNarrow(char* out, size_t capacity, JulianDate jd, double tzHours, int mode) {
    const bool withSeconds = mode != kNarrowRoundedMinute;
    const size_t length = withSeconds ? kNarrowWithSecondsLength : kNarrowRoundedMinuteLength;
    if (out == nullptr || capacity < length) return 0;

    // Rounding to the minute: 30 seconds exactly stay in their minute.
    CalendarTime c = calendarIn(withSeconds ? jd + kReadingSlack : jd - kReadingSlack, tzHours);
    if (!withSeconds && c.second > 30.0) advanceOneMinute(c);

    putTwoDigits(out + 0, c.month);
    out[2] = '.';
    putTwoDigits(out + 3, c.day);
    out[5] = ' ';
    putTwoDigits(out + 6, c.hour);
    out[8] = ':';
    putTwoDigits(out + 9, c.minute);
    if (withSeconds) {
        out[11] = ':';
        putTwoDigits(out + 12, static_cast<int>(c.second));
    }
    return length;
}

std::string buildIdFrom(std::string_view dateText, std::string_view timeText) {
    int month = 0;
    for (int m = 1; m <= 12; ++m) {
        if (dateText.substr(0, 3) == monthNames[m]) month = m;
    }
    const int day = numberAt(dateText, 4, 2);
    const int hour = numberAt(timeText, 0, 2);
    const char year[3] = {charAt(dateText, 9), charAt(dateText, 10), '\0'};
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d%02d%02d", year, month, day, hour);
    return text;
}

std::string buildId() { return buildIdFrom(__DATE__, __TIME__); }

}  // namespace orbilo
