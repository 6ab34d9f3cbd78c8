#include "app/cli/args.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbilo::cli {

std::optional<std::string> ParsedArgs::get(const std::string& name) const {
    const auto it = values.find(name);
    if (it == values.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
    ParsedArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
            out.positional.push_back(a);
            continue;
        }
        std::string name = a.substr(2);
        std::optional<std::string> value;
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionSpec* spec = nullptr;
        for (const auto& s : specs)
            if (s.name == name) spec = &s;
        if (!spec) throw ArgError("unknown option --" + name);
        if (spec->takesValue) {
            if (!value) {
                if (i + 1 >= args.size()) throw ArgError("--" + name + " needs a value");
                value = args[++i];
            }
        } else if (value) {
            throw ArgError("--" + name + " takes no value");
        }
        auto& slot = out.values[name];
        if (!slot.empty() && !spec->repeatable) throw ArgError("--" + name + " given twice");
        slot.push_back(value.value_or(""));
    }
    return out;
}

double parseNumber(const std::string& text, const std::string& name) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
        throw ArgError(name + ": not a number: '" + text + "'");
    return v;
}

double parseNumberInRange(const std::string& text, const std::string& name, double lo, double hi) {
    const double v = parseNumber(text, name);
    if (v < lo || v > hi) {
        char range[64];
        std::snprintf(range, sizeof range, "%g..%g", lo, hi);
        throw ArgError(name + ": " + text + " is outside " + range);
    }
    return v;
}

long parseInteger(const std::string& text, const std::string& name) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE)
        throw ArgError(name + ": not a whole number: '" + text + "'");
    return v;
}

namespace {
bool digitsAt(const std::string& s, size_t pos, size_t n, int& value) {
    if (pos + n > s.size()) return false;
    value = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

int daysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

JulianDate parseIsoTime(const std::string& text, const std::string& name) {
    const ArgError bad(name + ": not an ISO 8601 UTC time: '" + text + "'");
    std::string s = text;
    if (!s.empty() && (s.back() == 'Z' || s.back() == 'z')) s.pop_back();
    else if (s.size() > 6 && (s.compare(s.size() - 6, 6, "+00:00") == 0 || s.compare(s.size() - 6, 6, "-00:00") == 0))
        s.resize(s.size() - 6);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    if (!digitsAt(s, 0, 4, year) || s.size() < 10 || s[4] != '-' || !digitsAt(s, 5, 2, month) || s[7] != '-' ||
        !digitsAt(s, 8, 2, day))
        throw bad;
    if (s.size() > 10) {
        if ((s[10] != 'T' && s[10] != 't' && s[10] != ' ') || !digitsAt(s, 11, 2, hour) || s.size() < 16 ||
            s[13] != ':' || !digitsAt(s, 14, 2, minute))
            throw bad;
        if (s.size() > 16) {
            int whole = 0;
            if (s[16] != ':' || !digitsAt(s, 17, 2, whole)) throw bad;
            second = whole;
            if (s.size() > 19) {
                if (s[19] != '.' || s.size() == 20) throw bad;
                double scale = 0.1;
                for (size_t i = 20; i < s.size(); ++i, scale /= 10) {
                    if (s[i] < '0' || s[i] > '9') throw bad;
                    second += (s[i] - '0') * scale;
                }
            }
        }
    }
    if (year < 1901 || year > 2099 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour > 23 || minute > 59 || second >= 60.0)
        throw bad;
    return julianFromCalendar(day + hour / 24.0 + minute / 1440.0 + second / 86400.0, static_cast<int16_t>(month),
                              static_cast<int16_t>(year));
}

std::string formatIsoTime(JulianDate jd) {
    CalendarTime c;
    calendarFromJulian(jd + 0.5 / 86400.0, c);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                  static_cast<int>(c.second));
    return buf;
}

}  // namespace orbilo::cli
