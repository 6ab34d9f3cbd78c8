#include "ui/desktop/desktop_time.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/iso_time.h"

namespace orbilo {

namespace {

// Whether the text names its zone after the time: "Z" or a signed offset.
bool namesItsZone(const std::string& text) {
    if (text.empty()) return false;
    if (text.back() == 'Z' || text.back() == 'z') return true;
    const size_t time = text.find_first_of("T t", 10);
    return time != std::string::npos && text.find_first_of("+-", time) != std::string::npos;
}

}  // namespace

std::string desktopTimeText(JulianDate t, TimeDisplay display, const ZoneOffsetAt& localOffset) {
    const double zone = display == TimeDisplay::Local ? localOffset(t) : 0.0;
    CalendarTime c;
    calendarFromJulian(t + zone / 24.0 + 1e-9, c);  // a hair up: whole seconds show as themselves
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  static_cast<int>(c.second));
    std::string shown = text;
    if (display == TimeDisplay::Utc) return shown + " UTC";
    const int minutes = static_cast<int>(std::lround(zone * 60.0));
    std::snprintf(text, sizeof text, " %c%02d:%02d", minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                  std::abs(minutes) % 60);
    return shown + text;
}

std::optional<JulianDate> readDesktopTime(const std::string& typed, TimeDisplay display,
                                          const ZoneOffsetAt& localOffset) {
    size_t first = 0, last = typed.size();
    while (first < last && std::isspace(static_cast<unsigned char>(typed[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(typed[last - 1]))) --last;
    std::string text = typed.substr(first, last - first);
    // As the window shows it: " UTC" or " +01:00" after the time.
    if (text.size() >= 4 && text.compare(text.size() - 4, 4, " UTC") == 0) {
        text.resize(text.size() - 4);
        text += 'Z';
    }
    if (const size_t blank = text.rfind(' '); blank != std::string::npos && blank > 10 && blank + 1 < text.size() &&
                                              (text[blank + 1] == '+' || text[blank + 1] == '-'))
        text.erase(blank, 1);
    if (namesItsZone(text) || display == TimeDisplay::Utc) return parseIsoTime(text);
    const std::optional<JulianDate> asUtc = parseIsoTime(text);
    if (!asUtc) return std::nullopt;
    // The offset in force at the moment meant; twice, so that a moment near
    // a change of daylight saving finds its own side of it.
    JulianDate utc = *asUtc - localOffset(*asUtc) / 24.0;
    utc = *asUtc - localOffset(utc) / 24.0;
    return utc;
}

}  // namespace orbilo
