/*
 * Runs the reading of command lines over tables of accepted and refused input. One group feeds
 * whole argument lists to the parser with a small set of options; the others feed single texts to
 * the converters that make numbers, times, choices or a place of them. A refusal arrives as a
 * CommandLineError whose message is compared in full, so a change of wording has to be made here
 * too. The converters are given the name of the option as well, which the message then carries.
 */
#include "engine/command_line.h"

#include <gtest/gtest.h>

#include <limits>

namespace orbilo {
namespace {

// After the name come whether the option takes a value, whether it may be repeated, and its short
// alias. A name alone means one value, given once.
const std::vector<OptionSpec> kOptions = {
    {"lat"}, {"lon"}, {"data-dir"}, {"at", true, true}, {"samples", false}, {"output", true, false, 'o'},
};

using Values = std::map<std::string, std::vector<std::string>>;

struct ParseCase {
    // Shown with a failure through SCOPED_TRACE, as all cases share the same checks.
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> positional;
    Values values;
    const char* error = nullptr;  // the whole message when the line is refused
};

const ParseCase kParseCases[] = {
    {"a separate value and an equals value", {"--lat", "1", "--lon=2"}, {}, {{"lat", {"1"}}, {"lon", {"2"}}}},
    {"an equals sign inside the value", {"--data-dir=/tmp/a=b"}, {}, {{"data-dir", {"/tmp/a=b"}}}},
    {"an empty equals value", {"--lat="}, {}, {{"lat", {""}}}},
    {"a negative number as the next argument", {"--lat", "-33.5"}, {}, {{"lat", {"-33.5"}}}},
    {"the next argument is the value even when it looks like an option", {"--lat", "--lon"}, {}, {{"lat", {"--lon"}}}},
    {"the short alias", {"-o", "out.png"}, {}, {{"output", {"out.png"}}}},
    {"positionals among options", {"f.tle", "--lat", "1", "g", "-"}, {"f.tle", "g", "-"}, {{"lat", {"1"}}}},
    {"-- ends the options", {"--lat", "1", "--", "--lon", "-x"}, {"--lon", "-x"}, {{"lat", {"1"}}}},
    {"a repeatable option keeps every value in order", {"--at", "a", "--at=b"}, {}, {{"at", {"a", "b"}}}},
    {"a flag", {"--samples"}, {}, {{"samples", {""}}}},

    {"a single option twice", {"--lat", "1", "--lat", "2"}, {}, {}, "--lat given twice"},
    {"an option twice through its alias", {"-o", "a.png", "--output=b.png"}, {}, {}, "--output given twice"},
    {"a flag twice", {"--samples", "--samples"}, {}, {}, "--samples given twice"},
    {"an unknown option", {"--bogus"}, {}, {}, "unknown option --bogus"},
    {"an unknown option with a value", {"--bogus=1"}, {}, {}, "unknown option --bogus"},
    {"an unknown short option", {"-x"}, {}, {}, "unknown option -x"},
    {"a short option with its value attached", {"-oout.png"}, {}, {}, "unknown option -oout.png"},
    {"a missing value", {"--lat", "1", "--lon"}, {}, {}, "--lon needs a value"},
    {"a missing value of the alias", {"-o"}, {}, {}, "-o needs a value"},
    {"a flag given a value", {"--samples=yes"}, {}, {}, "--samples takes no value"},
};

TEST(CommandLine, ReadsOrRefusesEachLine) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.what);
        try {
            const CommandLine line = parseCommandLine(c.args, kOptions);
            // Reached only when nothing was thrown, so a case that expects a message fails here.
            EXPECT_EQ(c.error, nullptr) << "accepted";
            EXPECT_EQ(line.positional, c.positional);
            EXPECT_EQ(line.values, c.values);
        } catch (const CommandLineError& e) {
            // An unexpected refusal ends the test here with its message; the comparison below then
            // has text on both sides.
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(CommandLine, TheLastValueAndRequiredValues) {
    const CommandLine line = parseCommandLine({"--at", "a", "--at", "b", "x", "y"}, kOptions);
    // Of the values of a repeated option, get gives the last.
    EXPECT_EQ(line.get("at"), "b");
    // The two ways to ask for an absent option: get answers with an empty optional, requiredValue
    // throws.
    EXPECT_EQ(line.get("lat"), std::nullopt);
    EXPECT_EQ(requiredValue(line, "at"), "b");
    try {
        requiredValue(line, "lat");
        // Without this the test would pass when nothing is thrown.
        ADD_FAILURE() << "a missing option was taken";
    } catch (const CommandLineError& e) {
        EXPECT_STREQ(e.what(), "--lat is required");
    }
    // The number is how many positionals the command accepts. With 2, x and y both pass; with 1
    // below, y is the first one too many and is named.
    EXPECT_NO_THROW(refuseExtraPositionals(line, 2));
    try {
        refuseExtraPositionals(line, 1);
        ADD_FAILURE() << "a second positional was taken";
    } catch (const CommandLineError& e) {
        EXPECT_STREQ(e.what(), "unexpected argument 'y'");
    }
}

// What a conversion gives: the value, or the message.
template <class Read>
std::string outcome(Read read) {
    try {
        // The mark keeps a value apart from a message, and std::to_string fixes the form: a whole
        // number gives "= 42", a double has six decimals, as in "= -12.500000".
        return "= " + std::to_string(read());
    } catch (const CommandLineError& e) {
        return e.what();
    }
}

struct ConversionCase {
    const char* text;
    std::string expected;  // "= value" as std::to_string writes it, or the message
};

TEST(CommandLine, NumbersArePlainDecimalNumbers) {
    // Hexadecimal, inf, nan and leading blanks are all forms that strtod accepts, so the reader
    // has to refuse them itself. 1e999 is written correctly but is too large for a double, hence
    // its different message.
    const ConversionCase cases[] = {
        {"-12.5", "= -12.500000"},
        {"+14", "= 14.000000"},
        {"1.5e3", "= 1500.000000"},
        {"2E-1", "= 0.200000"},
        {".5", "= 0.500000"},
        {"5.", "= 5.000000"},
        {"", "--n: '' is not a number"},
        {"0x10", "--n: '0x10' is not a number"},
        {"inf", "--n: 'inf' is not a number"},
        {"-infinity", "--n: '-infinity' is not a number"},
        {"nan", "--n: 'nan' is not a number"},
        {" 1", "--n: ' 1' is not a number"},
        {"1 ", "--n: '1 ' is not a number"},
        {"12x", "--n: '12x' is not a number"},
        {"1,5", "--n: '1,5' is not a number"},
        {"1e", "--n: '1e' is not a number"},
        {"1e+", "--n: '1e+' is not a number"},
        {".", "--n: '.' is not a number"},
        {"-", "--n: '-' is not a number"},
        {"e5", "--n: 'e5' is not a number"},
        {"1e999", "--n: '1e999' is out of range"},
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(outcome([&] { return readNumber(c.text, "--n"); }), c.expected) << c.text;
}

TEST(CommandLine, IntegersFitTheirType) {
    // Taken from the type, as the size of long differs between platforms. The table keeps a
    // pointer into this string, so it must outlive the loop.
    const std::string largest = std::to_string(std::numeric_limits<long>::max());
    // 9223372036854775808 is 2^63, one more than a 64-bit long holds. 1e3 is refused although it
    // equals 1000: whole numbers are written in digits only.
    const ConversionCase cases[] = {
        {"42", "= 42"},
        {"-7", "= -7"},
        {"+3", "= 3"},
        {largest.c_str(), "= " + largest},
        {"9223372036854775808", "--n: '9223372036854775808' is out of range"},
        {"2.5", "--n: '2.5' is not a whole number"},
        {"0x10", "--n: '0x10' is not a whole number"},
        {"1e3", "--n: '1e3' is not a whole number"},
        {"", "--n: '' is not a whole number"},
        {"-", "--n: '-' is not a whole number"},
        {" 4", "--n: ' 4' is not a whole number"},
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(outcome([&] { return readInteger(c.text, "--n"); }), c.expected) << c.text;
}

TEST(CommandLine, RangesIncludeTheirEndsAndNameThem) {
    // Holds the outcome, not the input, because each case calls its own reader with its own limits
    // while the table is built.
    struct RangeCase {
        std::string got;
        std::string expected;
    };
    // 4294967297 is 2^32 + 1: cut down to 32 bits it would be 1 and pass as lying within 1 to
    // 1000. Text that is no number at all keeps its own message.
    const RangeCase cases[] = {
        {outcome([] { return readNumberInRange("90", "--lat", -90, 90); }), "= 90.000000"},
        {outcome([] { return readNumberInRange("-90", "--lat", -90, 90); }), "= -90.000000"},
        {outcome([] { return readNumberInRange("90.0001", "--lat", -90, 90); }), "--lat must lie between -90 and 90"},
        {outcome([] { return readNumberInRange("0.05", "--t", 0.1, 3600); }), "--t must lie between 0.1 and 3600"},
        {outcome([] { return readNumberInRange("north", "--lat", -90, 90); }), "--lat: 'north' is not a number"},
        {outcome([] { return readIntegerInRange("4", "--scale", 1, 4); }), "= 4"},
        {outcome([] { return readIntegerInRange("0", "--scale", 1, 4); }), "--scale must lie between 1 and 4"},
        // Too large for a long is outside the range too, not a different fault.
        {outcome([] { return readIntegerInRange("4294967297", "--n", 1, 1000); }), "--n must lie between 1 and 1000"},
        {outcome([] { return readIntegerInRange("99999999999999999999", "--scale", 1, 4); }),
         "--scale must lie between 1 and 4"},
    };
    for (const RangeCase& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(CommandLine, TimesAndChoices) {
    // Times are read as Julian dates; noon on 1 January 2000 is 2451545.
    EXPECT_DOUBLE_EQ(readIsoTime("2000-01-01T12:00:00Z", "--at"), 2451545.0);
    EXPECT_EQ(outcome([] { return readIsoTime("tomorrow", "--at"); }), "--at: 'tomorrow' is not an ISO 8601 UTC time");
    // The date is well formed, so the message gives the supported years and doesn't call it
    // unreadable.
    EXPECT_EQ(outcome([] { return readIsoTime("2150-01-01", "--at"); }),
              "--at: '2150-01-01' is in the year 2150, outside the supported years 1901..2099");
    // The result is the position in the list, counted from 0, and letter case matters: All is
    // refused where all is offered.
    EXPECT_EQ(readChoice("visible", "--mode", {"all", "visible"}), 1u);
    EXPECT_EQ(outcome([] { return readChoice("All", "--mode", {"all", "visible"}); }),
              "--mode: 'All' is not one of all, visible");
}

TEST(CommandLine, ThePlaceOfTheObserver) {
    // Parses with the options the place itself defines, then reads them, so a bad place can fail
    // in either step.
    auto place = [](const std::vector<std::string>& args) {
        return readPlace(parseCommandLine(args, placeOptions()));
    };
    const PlaceDegrees p = place({"--lat", "-33.5", "--lon", "151.25"});
    // Compared exactly: -33.5 and 151.25 have exact binary values, and the degrees are to be
    // handed on unconverted.
    EXPECT_EQ(p.latitudeDeg, -33.5);
    EXPECT_EQ(p.longitudeDeg, 151.25);
    // The altitude may be left out and is then 0; latitude and longitude are required.
    EXPECT_EQ(p.altitudeM, 0.0);
    // Both ends of the altitude range are accepted; -501 below is just outside.
    EXPECT_EQ(place({"--lat", "0", "--lon", "0", "--alt", "-500"}).altitudeM, -500.0);
    EXPECT_EQ(place({"--lat", "0", "--lon", "0", "--alt", "100000"}).altitudeM, 100000.0);

    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--lon", "0"}, "--lat is required"},
        {{"--lat", "0"}, "--lon is required"},
        {{"--lat", "0x10", "--lon", "0"}, "--lat: '0x10' is not a number"},
        {{"--lat", "0", "--lon", "180.5"}, "--lon must lie between -180 and 180"},
        {{"--lat", "0", "--lon", "0", "--alt", "-501"}, "--alt must lie between -500 and 100000"},
        {{"--lat", "0", "--lon", "0", "--alt", "1e9"}, "--alt must lie between -500 and 100000"},
    };
    for (const auto& [args, message] : bad) {
        try {
            place(args);
            // Names the expected message, as no exception is there to tell which case was
            // accepted.
            ADD_FAILURE() << message << ": accepted";
        } catch (const CommandLineError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

}  // namespace
}  // namespace orbilo
