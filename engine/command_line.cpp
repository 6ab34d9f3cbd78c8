/*
 * Splits an argument vector into positional arguments and option values, then turns those values
 * into checked numbers, times and choices. parseCommandLine works from the table it is given and
 * keeps values as text; the read functions convert that text later, so a malformed number surfaces
 * when it is read, not while parsing. The numeric readers check the spelling first and convert
 * second, which is how they tell a malformed number from one that does not fit. No state is kept
 * between calls, and bad input ends in a thrown CommandLineError.
 */
#include "engine/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include "engine/iso_time.h"

namespace orbilo {

// A flag that was given, or an option written "--name=", yields an empty string rather than
// nullopt, so presence must be tested on the optional and not on the text.
std::optional<std::string> CommandLine::get(const std::string& name) const {
    const auto it = values.find(name);
    if (it == values.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

namespace {

// The result points into options, so it is valid only while that vector lives unchanged. With
// duplicate names the first entry wins.
const OptionSpec* findLong(const std::vector<OptionSpec>& options, const std::string& name) {
    const auto it = std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) { return o.name == name; });
    return it == options.end() ? nullptr : &*it;
}

const OptionSpec* findAlias(const std::vector<OptionSpec>& options, char alias) {
    // An option without an alias holds '\0'; without the first test it would match an argument
    // made of a dash and a NUL character.
    const auto it =
        std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) { return o.alias != '\0' && o.alias == alias; });
    return it == options.end() ? nullptr : &*it;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& options) {
    CommandLine line;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The size test keeps an empty argument and a lone "-" positional, and makes arg[1] valid
        // below. A negative number standing alone, such as "-5", is looked up as an alias, so as a
        // positional it must follow "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            line.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The option as the user spelled it, for the messages.
        std::string spelled = arg;
        std::optional<std::string> value;
        const OptionSpec* spec = nullptr;
        if (arg[1] == '-') {
            // The split is at the first '=', so "--name=a=b" gives the value "a=b". "--name="
            // gives an empty value that still counts as given, and the next argument is not
            // consumed.
            if (const size_t equals = arg.find('='); equals != std::string::npos) {
                value = arg.substr(equals + 1);
                spelled = arg.substr(0, equals);
            }
            spec = findLong(options, spelled.substr(2));
        } else if (arg.size() == 2) {
            // Letters cannot be bundled or joined to a value: "-ofile" leaves spec null and is
            // reported as unknown.
            spec = findAlias(options, arg[1]);
        }
        if (!spec) throw CommandLineError("unknown option " + spelled);
        if (spec->takesValue && !value) {
            if (i + 1 >= args.size()) throw CommandLineError(spelled + " needs a value");
            // Consuming the argument here keeps the loop from examining it, so even "--" is taken
            // as a value in this position.
            value = args[++i];
        } else if (!spec->takesValue && value) {
            throw CommandLineError(spelled + " takes no value");
        }
        // Keyed by the long name, so an alias and its long form share one entry and using both
        // counts as a second use.
        std::vector<std::string>& given = line.values[spec->name];
        if (!given.empty() && !spec->repeatable) throw CommandLineError(spelled + " given twice");
        given.push_back(value.value_or(""));
    }
    return line;
}

// "--lat=" counts as given and passes here; refusing the empty text is left to the conversion that
// follows.
std::string requiredValue(const CommandLine& line, const std::string& name) {
    const auto value = line.get(name);
    if (!value) throw CommandLineError("--" + name + " is required");
    return *value;
}

void refuseExtraPositionals(const CommandLine& line, size_t allowed) {
    // Indexes count from 0, so positional[allowed] is the first one too many: with allowed 1 and
    // two arguments it names positional[1].
    if (line.positional.size() > allowed)
        throw CommandLineError("unexpected argument '" + line.positional[allowed] + "'");
}

namespace {

// The length of the decimal number at the start of text, or 0.
size_t decimalNumberLength(const std::string& text) {
    // Returns the index after the run of digits, or at itself when there is none. The cast matters
    // because isdigit is undefined for negative char values.
    auto digitsFrom = [&](size_t at) {
        size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        return end;
    };
    size_t at = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    const size_t whole = digitsFrom(at);
    size_t end = whole;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "+" do not. For "-1.5e3" whole is 2, the fraction ends at 4 with two digits counted, and the
    // exponent ends at 6, the full length.
    size_t digitCount = whole - at;
    if (end < text.size() && text[end] == '.') {
        const size_t fraction = digitsFrom(end + 1);
        digitCount += fraction - end - 1;
        end = fraction;
    }
    if (digitCount == 0) return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        at = end + 1;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const size_t exponent = digitsFrom(at);
        // An exponent mark without digits spoils the whole text: "1e" returns 0, not 1.
        if (exponent == at) return 0;
        end = exponent;
    }
    return end;
}

// from_chars takes no leading '+'.
const char* withoutPlus(const std::string& text) { return text.c_str() + (!text.empty() && text[0] == '+' ? 1 : 0); }

std::string quoted(const std::string& name, const std::string& text, const char* what) {
    return name + ": '" + text + "' " + what;
}

std::string shortest(double v) {
    char buf[64];
    // Gives the fewest digits that read back as the same value, so -90.0 prints as "-90" where
    // to_string would print "-90.000000". A value too long for the buffer falls back to to_string.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

template <class T>
std::string rangeMessage(const std::string& name, T low, T high) {
    if constexpr (std::is_floating_point_v<T>)
        return name + " must lie between " + shortest(low) + " and " + shortest(high);
    else
        return name + " must lie between " + std::to_string(low) + " and " + std::to_string(high);
}

}  // namespace

double readNumber(const std::string& text, const std::string& name) {
    // This check must precede from_chars, which would accept "inf" and "nan" and would stop
    // quietly at trailing text. It also refuses "+-5", which would otherwise pass once the plus is
    // skipped.
    if (text.empty() || decimalNumberLength(text) != text.size())
        throw CommandLineError(quoted(name, text, "is not a number"));
    double v = 0.0;
    const char* end = text.c_str() + text.size();
    const auto result = std::from_chars(withoutPlus(text), end, v);
    // The spelling is already known to be good, so a failure here means the value does not fit a
    // double, as with 1e999 or 1e-999.
    if (result.ec != std::errc() || result.ptr != end) throw CommandLineError(quoted(name, text, "is out of range"));
    return v;
}

double readNumberInRange(const std::string& text, const std::string& name, double low, double high) {
    const double v = readNumber(text, name);
    // Both bounds are allowed. A NaN would slip through these comparisons, so the check relies on
    // readNumber refusing one.
    if (v < low || v > high) throw CommandLineError(rangeMessage(name, low, high));
    return v;
}

namespace {
// TooLarge means outside a long in either direction. It is kept apart from NotInteger so that each
// caller can word it differently.
enum class IntegerRead { Ok, NotInteger, TooLarge };

IntegerRead readLong(const std::string& text, long& out) {
    const bool signedText = !text.empty() && (text[0] == '+' || text[0] == '-');
    // The length test is needed because all_of is true for an empty range, which would let "" and
    // a bare sign through.
    if (text.size() == (signedText ? 1u : 0u) ||
        !std::all_of(text.begin() + (signedText ? 1 : 0), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return IntegerRead::NotInteger;
    const char* end = text.c_str() + text.size();
    const auto result = std::from_chars(withoutPlus(text), end, out);
    return result.ec == std::errc() && result.ptr == end ? IntegerRead::Ok : IntegerRead::TooLarge;
}
}  // namespace

long readInteger(const std::string& text, const std::string& name) {
    long v = 0;
    switch (readLong(text, v)) {
    case IntegerRead::NotInteger: throw CommandLineError(quoted(name, text, "is not a whole number"));
    case IntegerRead::TooLarge: throw CommandLineError(quoted(name, text, "is out of range"));
    case IntegerRead::Ok: break;
    }
    return v;
}

long readIntegerInRange(const std::string& text, const std::string& name, long low, long high) {
    long v = 0;
    const IntegerRead read = readLong(text, v);
    if (read == IntegerRead::NotInteger) throw CommandLineError(quoted(name, text, "is not a whole number"));
    // Overflow is reported as a range error: with bounds 1 and 64, a thirty-digit number gets
    // "must lie between 1 and 64", as 65 does.
    if (read == IntegerRead::TooLarge || v < low || v > high) throw CommandLineError(rangeMessage(name, low, high));
    return v;
}

JulianDate readIsoTime(const std::string& text, const std::string& name) {
    const auto jd = parseIsoTime(text);
    if (!jd) throw CommandLineError(quoted(name, text, isoTimeError(text).c_str()));
    return *jd;
}

size_t readChoice(const std::string& text, const std::string& name, const std::vector<std::string>& names) {
    const auto it = std::find(names.begin(), names.end(), text);
    // The match is exact, including case, and the result is a position: "visible" in {all,
    // visible} gives 1. Reordering names therefore changes what callers receive.
    if (it != names.end()) return static_cast<size_t>(it - names.begin());
    std::string known;
    for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
    throw CommandLineError(quoted(name, text, ("is not one of " + known).c_str()));
}

// Only the name is set, so each option takes a value, may be given once and has no alias. The
// names must match those readPlace looks up.
std::vector<OptionSpec> placeOptions() { return {{"lat"}, {"lon"}, {"alt"}}; }

PlaceDegrees readPlace(const CommandLine& line) {
    PlaceDegrees place;
    place.latitudeDeg = readNumberInRange(requiredValue(line, "lat"), "--lat", -90.0, 90.0);
    place.longitudeDeg = readNumberInRange(requiredValue(line, "lon"), "--lon", -180.0, 180.0);
    // Without --alt the altitude keeps the default 0.0 of PlaceDegrees; the two options above have
    // no such fallback.
    if (const auto alt = line.get("alt"))
        place.altitudeM = readNumberInRange(*alt, "--alt", kLowestAltitudeM, kHighestAltitudeM);
    return place;
}

}  // namespace orbilo
