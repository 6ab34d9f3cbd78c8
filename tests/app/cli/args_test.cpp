/*
 * Checks how command-line arguments, UTC times and numbers given as text are turned into values,
 * and that bad text throws ArgError. The option name passed to the time and number parsers is the
 * one the value came from.
 */
#include "app/cli/args.h"

#include <gtest/gtest.h>

namespace orbilo::cli {
namespace {

TEST(CliArgs, OptionsTakeSeparateOrEqualsValues) {
    // The two flags after "at" set it apart from "tsince": with them a repeated option keeps both
    // values in order, while "--lat" without them throws on its second use below.
    const auto a = parseArgs({"file.tle", "--tsince=-1440:60:0", "--at", "x", "--at=y"},
                             {{"tsince"}, {"at", true, true}});
    EXPECT_EQ(a.positional, std::vector<std::string>{"file.tle"});
    EXPECT_EQ(*a.get("tsince"), "-1440:60:0");
    EXPECT_EQ(a.values.at("at"), (std::vector<std::string>{"x", "y"}));
}

TEST(CliArgs, BadOptionsAreErrors) {
    EXPECT_THROW(parseArgs({"--nope"}, {}), ArgError);
    EXPECT_THROW(parseArgs({"--lat"}, {{"lat"}}), ArgError);
    EXPECT_THROW(parseArgs({"--lat", "1", "--lat", "2"}, {{"lat"}}), ArgError);
}

TEST(CliArgs, IsoTimes) {
    EXPECT_DOUBLE_EQ(parseIsoTime("2000-01-01T12:00:00Z", "--at"), 2451545.0);
    // A date alone means midnight, half a day before the noon at which Julian day 2451545 begins.
    EXPECT_DOUBLE_EQ(parseIsoTime("2000-01-01", "--at"), 2451544.5);
    EXPECT_EQ(formatIsoTime(2451545.0), "2000-01-01T12:00:00Z");
    for (const char* bad : {"2026-02-30", "2026-13-01", "2026-01-01T24:00", "20260101", "2026-01-01T10:00:61",
                            "2026-01-01T10:00:00.", "tomorrow", ""})
        EXPECT_THROW(parseIsoTime(bad, "--at"), ArgError) << bad;
}

TEST(CliArgs, TimesOutsideTheCalendarNameTheSupportedYears) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The last case has a year out of range too, but its form is refused first, so the message
    // speaks of the form.
    for (const Case& c : {Case{"2150-01-01T00:00:00Z", "in the year 2150, outside the supported years 1901..2099"},
                          Case{"1900-12-31", "in the year 1900, outside the supported years 1901..2099"},
                          Case{"2099-12-31T23:59:59Z", nullptr}, Case{"1901-01-01", nullptr},
                          Case{"21500101", "not an ISO 8601 UTC time"}}) {
        try {
            parseIsoTime(c.text, "--at");
            EXPECT_EQ(c.says, nullptr) << c.text << " was taken";
        } catch (const ArgError& e) {
            ASSERT_NE(c.says, nullptr) << c.text << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(CliArgs, NumbersMustBeWhole) {
    EXPECT_DOUBLE_EQ(parseNumber("-12.5", "--lat"), -12.5);
    // 1e999 is well formed but overflows a double.
    for (const char* bad : {"", "12x", "nan", "inf", "1e999"}) EXPECT_THROW(parseNumber(bad, "--lat"), ArgError) << bad;
    EXPECT_THROW(parseNumberInRange("91", "--lat", -90, 90), ArgError);
}

}  // namespace
}  // namespace orbilo::cli
