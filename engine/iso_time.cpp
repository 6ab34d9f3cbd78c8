/*
 * Reads and writes ISO 8601 times as Julian dates. The parser moves one position through the text;
 * its helpers advance it just when they match, and the text is accepted only if the position ends
 * at its end. Formatting goes through calendarFromJulian, and isoTimeError runs the parser again
 * to find out which reason to give.
 */
#include "engine/iso_time.h"

#include <cstdio>

namespace orbilo {

namespace {

// Reads exactly n digits at pos.
bool digits(const std::string& s, size_t& pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    out = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += n;
    return true;
}

bool expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<JulianDate> parseIsoTime(const std::string& s) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, wholeSecond = 0;
    double second = 0.0, offsetHours = 0.0;
    if (!digits(s, pos, 4, year) || !expect(s, pos, '-') || !digits(s, pos, 2, month) || !expect(s, pos, '-') ||
        !digits(s, pos, 2, day))
        return std::nullopt;
    // The calendar of the time base is exact for these years.
    if (year < kIsoFirstYear || year > kIsoLastYear || month < 1 || month > 12 || day < 1 || day > daysInMonth(month, year))
        return std::nullopt;
    // Without a separator the time stays 00:00:00, and a zone may follow the date directly.
    if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
        ++pos;
        if (!digits(s, pos, 2, hour) || !expect(s, pos, ':') || !digits(s, pos, 2, minute)) return std::nullopt;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!digits(s, pos, 2, wholeSecond)) return std::nullopt;
            second = wholeSecond;
            if (pos < s.size() && s[pos] == '.') {
                double scale = 0.1;
                ++pos;
                const size_t start = pos;
                // Takes any number of digits, each worth a tenth of the one before: ".25" adds 0.2
                // and 0.05. A point with no digit after it is refused below.
                while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                    second += (s[pos++] - '0') * scale;
                    scale /= 10;
                }
                if (pos == start) return std::nullopt;
            }
        }
        if (hour > 23 || minute > 59 || wholeSecond > 59) return std::nullopt;
    }
    if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const double sign = s[pos++] == '-' ? -1.0 : 1.0;
        int oh = 0, om = 0;
        if (!digits(s, pos, 2, oh) || !expect(s, pos, ':') || !digits(s, pos, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        // Hours by which the written time is ahead of UTC, to be subtracted at the end:
        // 18:30+02:00 becomes 16:30 UTC.
        offsetHours = sign * (oh + om / 60.0);
    }
    if (pos != s.size()) return std::nullopt;
    // The time enters as a fraction of the day: the 10th at 18:30 is day 10.7708. Subtracting the
    // zone from the Julian date, not from the hour, lets it cross midnight, a month or a year.
    return julianFromCalendar(day + hour / 24.0 + minute / 1440.0 + second / 86400.0, static_cast<int16_t>(month),
                              static_cast<int16_t>(year)) -
           offsetHours / 24.0;
}

// "2150-01-01" is retried as "2000-01-01", which parses, so the year is blamed; "2150-13-01" fails
// again and gets the general reason.
std::string isoTimeError(const std::string& text) {
    size_t pos = 0;
    int year = 0;
    // Out of range only when the text would be a time with a year in range
    // (2000, a leap year, keeps any 29 February).
    if (digits(text, pos, 4, year) && (year < kIsoFirstYear || year > kIsoLastYear) &&
        parseIsoTime("2000" + text.substr(4)))
        return "is in the year " + std::to_string(year) + ", outside the supported years " +
               std::to_string(kIsoFirstYear) + ".." + std::to_string(kIsoLastYear);
    return "is not an ISO 8601 UTC time";
}

std::string formatIsoTime(JulianDate jd) {
    CalendarTime c;
    // The half second is added before the split so that it carries into minutes, hours and the
    // date: 23:59:59.7 becomes 00:00:00 of the next day.
    calendarFromJulian(jd + 0.5 / 86400.0, c);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                  static_cast<int>(c.second));
    return buf;
}

}  // namespace orbilo
