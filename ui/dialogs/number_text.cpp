#include "ui/dialogs/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace orbilo {

namespace {
template <class T, class Convert>
std::optional<T> parse(const std::string& text, Convert convert) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const T value = convert(begin, &end);
    if (end == begin) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}
}  // namespace

// strtol clamps a number too large for a long to its limit, where sscanf
// would be undefined; either way such a value fails any range check.
std::optional<long> parseLongField(const std::string& text) {
    return parse<long>(text, [](const char* s, char** end) { return std::strtol(s, end, 10); });
}

std::optional<float> parseFloatField(const std::string& text) {
    return parse<float>(text, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::optional<double> parseDoubleField(const std::string& text) {
    return parse<double>(text, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::string formatField(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace orbilo
