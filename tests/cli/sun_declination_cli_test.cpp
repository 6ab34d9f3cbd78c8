// orbilo-cli sun and declination, run as the user runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "support/cli_process.h"

namespace orbilo::test {
namespace {

// The cells of one line, counted from 0, the header. An empty cell in the middle is kept, but one
// at the end is dropped: "a,b," gives two cells.
std::vector<std::string> csvRow(const std::string& out, int row) {
    std::istringstream lines(out);
    std::string line;
    for (int i = 0; i <= row; ++i) std::getline(lines, line);
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string f; std::getline(cells, f, ',');) fields.push_back(f);
    return fields;
}

TEST(SunCommand, PrintsHeaderAndOneRow) {
    const CliResult r = runCli({"sun", "--at", "2000-01-01T12:00:00Z"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(csvRow(r.out, 0), (std::vector<std::string>{"time_utc", "jd", "x_km", "y_km", "z_km",
                                                          "apparent_longitude_deg", "distance_km"}));
    const auto row = csvRow(r.out, 1);
    // Checked before the cells are read by index.
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row[0], "2000-01-01T12:00:00Z");
    // Noon on 1 January 2000 is Julian date 2451545, a known value to hold the time conversion
    // against.
    EXPECT_EQ(row[1], "2451545.000000");
    EXPECT_NEAR(std::atof(row[5].c_str()), 280.38, 0.005);
    // Early January is close to the Earth's perihelion, hence less than the mean distance of about
    // 149.6 million km.
    EXPECT_NEAR(std::atof(row[6].c_str()), 147100661, 1);
    EXPECT_TRUE(r.err.empty());
}

TEST(DeclinationCommand, EastPositiveDegrees) {
    struct Case {
        std::vector<std::string> args;
        double expectedDeg;
    };
    // Both expected values are negative, that is, west of north. The cases also mix the two ways
    // of writing a value, and the first leaves out --alt, which is optional.
    for (const Case& c : {Case{{"--lat", "40", "--lon=-75"}, -12.43}, Case{{"--lat=0", "--lon", "0", "--alt", "0"}, -7.27}}) {
        std::vector<std::string> args{"declination", "--at", "2000-01-01T12:00:00Z"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(csvRow(r.out, 0),
                  (std::vector<std::string>{"time_utc", "lat_deg", "lon_deg", "alt_m", "declination_deg"}));
        // at() throws on a row that is too short, where [] would read past its end.
        EXPECT_NEAR(std::atof(csvRow(r.out, 1).at(4).c_str()), c.expectedDeg, 0.01);
    }
}

TEST(SunAndDeclinationCommands, BadArgumentsExitTwoWithOneLineNamingTheArgument) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    // Given in one piece so that a case can add it as a single element.
    const std::string at = "--at=2000-01-01T12:00:00Z";
    // Each case has one fault: a day that doesn't exist, a required option left out, a limit just
    // passed, a word for a number, or an argument the command doesn't take.
    for (const Case& c : {Case{{"sun", "--at", "2000-02-30"}, "--at"}, Case{{"sun"}, "--at"},
                          Case{{"sun", at, "--lat", "1"}, "--lat"}, Case{{"sun", at, "extra"}, "extra"},
                          Case{{"declination", at, "--lat", "90.5", "--lon", "0"}, "--lat"},
                          Case{{"declination", at, "--lat", "0", "--lon", "-180.01"}, "--lon"},
                          Case{{"declination", at, "--lat", "0"}, "--lon"},
                          Case{{"declination", at, "--lat", "0", "--lon", "0", "--alt", "high"}, "--alt"},
                          Case{{"declination", "--lat", "0", "--lon", "0", "--at", "noon"}, "--at"},
                          Case{{"declination", at, "--lat", "0", "--lon", "0", "--step", "5"}, "--step"}}) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args.back();
        EXPECT_TRUE(r.out.empty()) << c.args.back();
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        // The first line break must be the last character, so there is exactly one line. Empty
        // text would satisfy this too, as npos equals size() - 1 there; the check above rules that
        // out.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

}  // namespace
}  // namespace orbilo::test
