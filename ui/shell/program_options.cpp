#include "ui/shell/program_options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbilo {

const char* const kProgramUsage =
    "usage: orbilo [--data-dir DIR] [--scale N] [--import FILE] [--time ISO8601 [--rate R]]\n"
    "              [--page 0..3] [--screenshot FILE.png [--ticks N]] [--help]\n"
    "  --data-dir DIR        keep the data files and pictures in DIR (default: beside the program)\n"
    "  --scale N             enlarge the window N times, 1 to 4 (default 2)\n"
    "  --import FILE         add the satellites of a three-line element file at start-up\n"
    "  --time ISO8601        start program time at this moment, e.g. 2026-11-10T18:00:00Z\n"
    "  --rate R              run program time at R times real time, -60 to 60 (default 1)\n"
    "  --page N              show page N after start-up: 0 Sat, 1 Map, 2 Sky, 3 Pass\n"
    "  --screenshot FILE     run N timer ticks, save the window as a PNG picture, and exit\n"
    "  --ticks N             timer ticks before the screenshot (default 20)\n"
    "  --help                show this text\n";

namespace {
bool parseInt(const std::string& text, int low, int high, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out);
}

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
    if (year < 1901 || year > 2099 || month < 1 || month > 12 || day < 1 || day > daysInMonth(month, year))
        return std::nullopt;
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
        offsetHours = sign * (oh + om / 60.0);
    }
    if (pos != s.size()) return std::nullopt;
    return julianFromCalendar(day + hour / 24.0 + minute / 1440.0 + second / 86400.0, static_cast<int16_t>(month),
                              static_cast<int16_t>(year)) -
           offsetHours / 24.0;
}

ParsedOptions parseProgramOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    ProgramOptions& o = parsed.options;
    bool rateGiven = false, ticksGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            parsed.error = a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument " + a;
            return parsed;
        }
        const std::string& v = args[++i];
        if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--scale") {
            if (!parseInt(v, 1, 4, o.scale)) parsed.error = "--scale takes a whole number from 1 to 4";
        } else if (a == "--import") {
            o.importFile = v;
        } else if (a == "--time") {
            o.startTime = parseIsoTime(v);
            if (!o.startTime) parsed.error = "--time takes a date and time such as 2026-11-10T18:00:00Z";
        } else if (a == "--rate") {
            rateGiven = true;
            if (!parseDouble(v, o.rate) || o.rate < -60.0 || o.rate > 60.0)
                parsed.error = "--rate takes a number from -60 to 60";
        } else if (a == "--page") {
            if (!parseInt(v, 0, 3, o.page)) parsed.error = "--page takes 0, 1, 2 or 3";
        } else if (a == "--screenshot") {
            o.screenshotFile = v;
        } else if (a == "--ticks") {
            ticksGiven = true;
            if (!parseInt(v, 0, 100000, o.ticks)) parsed.error = "--ticks takes a whole number from 0";
        } else {
            parsed.error = "unknown argument " + a;
        }
        if (!parsed.error.empty()) return parsed;
    }
    if (rateGiven && !o.startTime) parsed.error = "--rate needs --time";
    else if (ticksGiven && o.screenshotFile.empty()) parsed.error = "--ticks needs --screenshot";
    return parsed;
}

}  // namespace orbilo
