// orbilo-cli look, run as the user runs it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "support/cli_process.h"
#include "support/text_lines.h"

namespace orbilo::test {
namespace {

const std::string kSample = std::string(ORBILO_TEST_DATA_DIR) + "/sample.tle";
// The tests read cells by their position here: 4 is the elevation, 5 the azimuth, 6 the range, 7
// the range rate and 9 to 11 the point below the satellite.
const std::string kHeader =
    "name,norad,time_utc,jd,elevation_deg,azimuth_deg,range_km,range_rate_kms,sunlit,sub_lat_deg,sub_lon_deg,"
    "sub_alt_km";

// Splits at every comma and knows nothing of quotes, so it suits only names without a comma. The
// test with a quoted name compares the raw line instead.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream cells(line);
    for (std::string f; std::getline(cells, f, ',');) out.push_back(f);
    return out;
}

double number(const std::string& text) { return std::atof(text.c_str()); }

// The observer stands on the equator at 75 degrees west, almost below GOES 19. The caller must add
// --to; the step is left to the default unless the caller gives one.
CliResult look(const std::string& file, std::vector<std::string> extra) {
    std::vector<std::string> args{"look", file, "--lat", "0", "--lon", "-75", "--from", "2026-11-10T18:00:00Z"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runCli(args);
}

TEST(LookCommand, RowsPerSatelliteAndTimeWithTheEndIncluded) {
    const CliResult r = look(kSample, {"--to", "2026-11-10T18:05:00Z"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto out = lines(r.out);
    // Both ends count: 18:00 to 18:05 is six times, not five.
    ASSERT_EQ(out.size(), 1u + 6 * 6);  // six satellites, 18:00 to 18:05 every 60 s
    EXPECT_EQ(out[0], kHeader);
    EXPECT_EQ(fields(out[1])[0], "ISS (ZARYA)");
    EXPECT_EQ(fields(out[1])[2], "2026-11-10T18:00:00Z");
    EXPECT_EQ(fields(out[6])[2], "2026-11-10T18:05:00Z");
    // Rows are grouped by satellite and then by time, so the second satellite begins at row 7,
    // after the six times of the first.
    EXPECT_EQ(fields(out[7])[0], "CSS (TIANHE)");
    for (size_t i = 1; i < out.size(); ++i) {
        const auto f = fields(out[i]);
        ASSERT_EQ(f.size(), 12u) << out[i];
        EXPECT_GE(number(f[5]), 0.0);
        // Azimuth runs from 0 up to but not including 360, so north is written as 0. The longitude
        // below may take both -180 and 180.
        EXPECT_LT(number(f[5]), 360.0);
        EXPECT_TRUE(f[8] == "0" || f[8] == "1") << out[i];
        EXPECT_GE(number(f[10]), -180.0);
        EXPECT_LE(number(f[10]), 180.0);
    }
}

TEST(LookCommand, StepInSeconds) {
    const CliResult r = look(kSample, {"--to", "2026-11-10T18:01:00Z", "--step=20"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto out = lines(r.out);
    // 20 s steps over one minute give the times 0, 20, 40 and 60 s.
    ASSERT_EQ(out.size(), 1u + 6 * 4);
    EXPECT_EQ(fields(out[2])[2], "2026-11-10T18:00:20Z");
    // The jd column counts days, so 20 s are about 0.000231. The tolerance of 1e-6 day is roughly
    // 0.09 s.
    EXPECT_NEAR(number(fields(out[2])[3]) - number(fields(out[1])[3]), 20.0 / 86400, 1e-6);
}

TEST(LookCommand, GeostationarySatelliteOverheadAtItsLongitude) {
    // The end equals the start of 18:00 set in look, so each satellite has a single row.
    const CliResult r = look(kSample, {"--to", "2026-11-10T18:00:00Z"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& line : lines(r.out)) {
        const auto f = fields(line);
        // Skips the other satellites and also the header, whose first cell is "name".
        if (f[0] != "GOES 19") continue;
        // A satellite 0.2 degrees of longitude away stands about 0.24 degrees from the zenith, so
        // 85 leaves room for its small swing north and south. That close to overhead, range and
        // altitude are nearly equal, hence the same limits for both.
        EXPECT_GT(number(f[4]), 85.0);                    // elevation
        EXPECT_NEAR(number(f[6]), 35786.0, 30.0);         // range
        EXPECT_NEAR(number(f[7]), 0.0, 0.01);             // range rate
        EXPECT_NEAR(number(f[9]), 0.0, 0.5);              // sub-latitude
        EXPECT_NEAR(number(f[10]), -75.2, 0.5);           // sub-longitude, west negative
        EXPECT_NEAR(number(f[11]), 35786.0, 30.0);        // sub-altitude
        return;
    }
    // Reached only if no row was GOES 19; without it the test would pass with nothing checked.
    ADD_FAILURE() << "no GOES 19 row";
}

class LookWithFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test name keep tests that run side by side from sharing a
        // file.
        path_ = std::filesystem::temp_directory_path() /
                ("orbilo-look-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".tle");
    }
    void TearDown() override { std::filesystem::remove(path_); }
    void write(const std::string& text) { std::ofstream(path_) << text; }
    std::filesystem::path path_;
};

TEST_F(LookWithFile, NameWithACommaIsQuotedAndABrokenGroupIsReported) {
    write("HST, \"BIG\" EYE\n"
          "1 20580U 90037B   26289.81451817  .00006765  00000+0  20539-3 0  9991\n"
          "2 20580  28.4738 328.5189 0002049  75.0606 285.0217 15.31972242807235\n"
          "BROKEN\n"
          "1 garbage\n"
          "2 garbage\n");
    const CliResult r = look(path_.string(), {"--to", "2026-11-10T18:00:00Z"});
    // The broken group makes the status 1, but the good satellite before it is still printed.
    EXPECT_EQ(r.status, 1);
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 2u);
    // Quotes inside a quoted cell are doubled. rfind with position 0 looks only at the start of
    // the line, so this is a test for the prefix.
    EXPECT_EQ(out[1].rfind("\"HST, \"\"BIG\"\" EYE\",20580,", 0), 0u) << out[1];
    EXPECT_NE(r.err.find("BROKEN"), std::string::npos) << r.err;
}

TEST_F(LookWithFile, EmptyFileGivesTheHeaderOnly) {
    write("");
    const CliResult r = look(path_.string(), {"--to", "2026-11-10T18:00:00Z"});
    // A file without satellites is no error, unlike a file that cannot be opened, which is refused
    // below.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kHeader + "\n");
}

TEST(LookCommand, BadArgumentsExitTwoNamingTheArgument) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    // A valid window of one hour. Most cases use it, so the one bad argument in each is all that
    // can cause the error.
    const std::string from = "--from=2026-11-10T18:00:00Z", to = "--to=2026-11-10T19:00:00Z";
    for (const Case& c : {
             Case{{kSample, "--lat", "-90.01", "--lon", "0", from, to}, "--lat"},
             Case{{kSample, "--lat", "0", "--lon", "181", from, to}, "--lon"},
             Case{{kSample, "--lat", "0", "--lon", "0", "--from", "2026-11-31", to}, "--from"},
             Case{{kSample, "--lat", "0", "--lon", "0", from, "--to", "soon"}, "--to"},
             Case{{kSample, "--lat", "0", "--lon", "0", from, to, "--step", "0"}, "--step"},
             Case{{kSample, "--lat", "0", "--lon", "0", from, to, "--step", "-60"}, "--step"},
             Case{{kSample, "--lat", "0", "--lon", "0", from, to, "--step", "1e-9"}, "--step"},
             Case{{kSample, "--lat", "0", "--lon", "0", "--from", "2026-11-10T20:00:00Z", to}, "--from"},
             Case{{kSample, "--lat", "0", "--lon", "0", from, to, "--at", "x"}, "--at"},
             Case{{kSample, "--lat", "0", "--lon", "0", from}, "--to"},
             Case{{"--lat", "0", "--lon", "0", from, to}, "FILE"},
             Case{{"/nonexistent/elements.tle", "--lat", "0", "--lon", "0", from, to}, "FILE"},
         }) {
        // The command name goes in front here, so each case lists only what follows it. Where the
        // start of 20:00 lies after the end of 19:00, it is --from that must be named; a step of
        // 1e-9 is positive but refused all the same.
        std::vector<std::string> args{"look"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(args);
        EXPECT_TRUE(isArgumentError(r, "look", c.named));
    }
}

}  // namespace
}  // namespace orbilo::test
