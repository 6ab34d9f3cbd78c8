// orbilo-cli sun and declination, run as the user runs them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "support/cli_process.h"

namespace orbilo::test {
namespace {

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
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row[0], "2000-01-01T12:00:00Z");
    EXPECT_EQ(row[1], "2451545.000000");
    EXPECT_NEAR(std::atof(row[5].c_str()), 280.38, 0.005);
    EXPECT_NEAR(std::atof(row[6].c_str()), 147100661, 1);
    EXPECT_TRUE(r.err.empty());
}

TEST(DeclinationCommand, EastPositiveDegrees) {
    struct Case {
        std::vector<std::string> args;
        double expectedDeg;
    };
    for (const Case& c : {Case{{"--lat", "40", "--lon=-75"}, -12.43}, Case{{"--lat=0", "--lon", "0", "--alt", "0"}, -7.27}}) {
        std::vector<std::string> args{"declination", "--at", "2000-01-01T12:00:00Z"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(csvRow(r.out, 0),
                  (std::vector<std::string>{"time_utc", "lat_deg", "lon_deg", "alt_m", "declination_deg", "model"}));
        EXPECT_NEAR(std::atof(csvRow(r.out, 1).at(4).c_str()), c.expectedDeg, 0.01);
        EXPECT_EQ(csvRow(r.out, 1).at(5), "WMM2000");
    }
}

TEST(DeclinationCommand, NamesTheModelOfTheDateAndWarnsOnceOutsideTheModelsYears) {
    struct Case {
        const char* at;
        const char* lat;
        const char* lon;
        const char* model;
        double expectedDeg;  // a published test value of the model; NAN where none is checked
        const char* warnsOf;  // the year the warning names; nullptr when there is none
    };
    for (const Case& c : {Case{"1999-12-31T23:59:59Z", "40", "-75", "WMM2000", NAN, "2000.0"},
                          Case{"1990-06-01T00:00:00Z", "40", "-75", "WMM2000", NAN, "2000.0"},
                          Case{"2000-01-01T00:00:00Z", "40", "-75", "WMM2000", NAN, nullptr},
                          Case{"2004-12-31T23:59:59Z", "40", "-75", "WMM2000", NAN, nullptr},
                          Case{"2005-01-01T00:00:00Z", "40", "-75", "WMM2005", NAN, nullptr},
                          Case{"2017-07-02T12:00:00Z", "0", "120", "WMM2015v2", 0.37, nullptr},  // 2017.5
                          Case{"2027-07-02T12:00:00Z", "0", "120", "WMM2025", -0.24, nullptr},   // 2027.5
                          Case{"2029-12-31T23:59:59Z", "40", "-75", "WMM2025", NAN, nullptr},
                          Case{"2030-01-01T00:00:00Z", "40", "-75", "WMM2025", NAN, "2030.0"}}) {
        const CliResult r = runCli({"declination", "--lat", c.lat, "--lon", c.lon, "--at", c.at});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto row = csvRow(r.out, 1);
        ASSERT_EQ(row.size(), 6u) << r.out;
        EXPECT_EQ(row[5], c.model) << c.at;
        if (!std::isnan(c.expectedDeg)) {
            EXPECT_NEAR(std::atof(row[4].c_str()), c.expectedDeg, 0.01) << c.at;
        }
        if (c.warnsOf) {
            EXPECT_NE(r.err.find("warning"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.warnsOf), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.model), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
        } else {
            EXPECT_TRUE(r.err.empty()) << c.at << ": " << r.err;
        }
    }
}

// The error line, then the command's synopsis (its help up to the first blank line).
TEST(SunAndDeclinationCommands, BadArgumentsExitTwoNamingTheArgumentThenTheSynopsis) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const std::string at = "--at=2000-01-01T12:00:00Z";
    for (const Case& c : {Case{{"sun", "--at", "2000-02-30"}, "--at"}, Case{{"sun"}, "--at"},
                          Case{{"sun", at, "--lat", "1"}, "--lat"}, Case{{"sun", at, "extra"}, "extra"},
                          Case{{"declination", at, "--lat", "90.5", "--lon", "0"}, "--lat"},
                          Case{{"declination", at, "--lat", "0", "--lon", "-180.01"}, "--lon"},
                          Case{{"declination", at, "--lat", "0"}, "--lon"},
                          Case{{"declination", at, "--lat", "0", "--lon", "0", "--alt", "high"}, "--alt"},
                          Case{{"declination", "--lat", "0", "--lon", "0", "--at", "noon"}, "--at"},
                          Case{{"declination", at, "--lat", "0", "--lon", "0", "--step", "5"}, "--step"}}) {
        const CliResult r = runCli(c.args);
        EXPECT_TRUE(isArgumentError(r, c.args[0], c.named));
        EXPECT_NE(r.err.find("Usage: orbilo-cli " + c.args[0]), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace orbilo::test
