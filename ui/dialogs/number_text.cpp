#include "ui/dialogs/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace orbilo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The number at the start of the text (after blanks) in the form the
// conversions below take: the sign, the digits, "." for either separator,
// and an exponent when one follows. Empty when no digit is there.
std::string leadingNumber(const std::string& text, bool withFraction) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    auto takeDigits = [&] {
        const size_t from = i;
        while (i < text.size() && isDigit(text[i])) number += text[i++];
        return i > from;
    };
    bool digits = takeDigits();
    if (!withFraction) return digits ? number : std::string();
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        number += '.';
        ++i;
        digits = takeDigits() || digits;
    }
    if (!digits) return {};
    // An exponent counts only when digits follow it, as for strtod.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t sign = i + 1;
        if (sign < text.size() && (text[sign] == '-' || text[sign] == '+')) ++sign;
        if (sign < text.size() && isDigit(text[sign])) {
            number += text.substr(i, sign - i);
            i = sign;
            takeDigits();
        }
    }
    return number;
}

template <class T>
std::optional<T> parseReal(const std::string& text) {
    const std::string number = leadingNumber(text, true);
    if (number.empty()) return std::nullopt;
    T value{};
    // A magnitude beyond the type's range is no number a field can use.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string written(double value, std::chars_format format, int precision) {
    char buffer[400];  // room for the largest double in fixed notation
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

// A number too large for a long is clamped to its limit, as strtol does;
// either way such a value fails any range check.
std::optional<long> parseLongField(const std::string& text) {
    const std::string number = leadingNumber(text, false);
    if (number.empty()) return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) return number.front() == '-' ? LONG_MIN : LONG_MAX;
    return value;
}

std::optional<float> parseFloatField(const std::string& text) { return parseReal<float>(text); }
std::optional<double> parseDoubleField(const std::string& text) { return parseReal<double>(text); }

std::string fixedText(double value, int decimals) { return written(value, std::chars_format::fixed, decimals); }

std::string generalText(double value, int significantDigits) {
    return written(value, std::chars_format::general, significantDigits);
}

}  // namespace orbilo
