// orbilo-cli passes, run as the user runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "engine/constants.h"
#include "engine/two_line_elements.h"
#include "passes/window_passes.h"

namespace orbilo::test {
namespace {

const char* const kThreeSatellites =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996\n"
    "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382\n"
    "NOAA 19, POLAR\n"
    "1 33591U 09005A   26291.57280168  .00000027  00000+0  38013-4 0  9999\n"
    "2 33591  98.9402   2.4602 0014401  44.7273 315.5058 14.13490024911912\n"
    "GOES 19\n"
    "1 60133U 24119A   26314.28750544 -.00000239  00000+0  00000+0 0  9994\n"
    "2 60133   0.0034  70.9232 0000669 225.8123 141.0578  1.00272638  8428\n";

// A temporary element file.
class ElementFile {
public:
    explicit ElementFile(const std::string& text) {
        path_ = std::filesystem::temp_directory_path() /
                ("orbilo-passes-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".tle");
        std::ofstream(path_) << text;
    }
    ~ElementFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

std::vector<std::vector<std::string>> csvRows(const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::string field;
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted) {
                fields.push_back(field);
                field.clear();
            } else
                field += c;
        }
        fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

std::vector<std::string> passesArgs(const std::string& file, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"passes", file, "--lat", "40", "--lon=-75", "--alt", "100",
                                  "--from", "2026-11-10T00:00:00Z", "--to", "2026-11-11T00:00:00Z"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// The passes the library finds for one satellite of kThreeSatellites.
size_t libraryPassCount(int group, PassMode mode) {
    std::istringstream in(kThreeSatellites);
    std::string lines[9];
    for (std::string& l : lines) std::getline(in, l);
    ElementSet e;
    parseTwoLineElements(e, lines[3 * group + 1], lines[3 * group + 2]);
    ObserverFrame o;
    o.place.latitudeRad = 40 * kDegree;
    o.place.longitudeRad = -75 * kDegree;
    o.place.altitudeKm = 0.1;
    PassSearchSettings settings;
    settings.mode = mode;
    return findPassesInWindow(e, o, 2461354.5, 2461355.5, settings).size();
}

TEST(PassesCommand, OneRowPerPassInStartOrder) {
    const ElementFile file(kThreeSatellites);
    const CliResult r = runCli(passesArgs(file.path(), {"--mode", "all"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    const auto rows = csvRows(r.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"name", "norad", "start_utc", "culmination_utc", "end_utc",
                                                 "max_elev_deg", "start_az_deg", "max_az_deg", "end_az_deg",
                                                 "quality"}));
    EXPECT_EQ(rows.size() - 1, libraryPassCount(0, PassMode::All) + libraryPassCount(1, PassMode::All) + libraryPassCount(2, PassMode::All));
    size_t polar = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        ASSERT_EQ(row.size(), 10u) << i;
        if (i > 1) {
            EXPECT_LE(rows[i - 1][2], row[2]);  // ISO times sort as text
        }
        EXPECT_LE(row[2], row[3]);
        EXPECT_LE(row[3], row[4]);
        EXPECT_GE(std::stod(row[5]), 10.0);
        EXPECT_EQ(row[9].size(), 1u);
        // All passes: the culmination in tens of degrees.
        EXPECT_EQ(row[9][0], '0' + static_cast<int>((std::stod(row[5]) + 5) * 0.1)) << row[5];
        polar += row[0] == "NOAA 19, POLAR";
        if (row[1] == "60133") {  // geostationary: up the whole day
            EXPECT_EQ(row[2], "2026-11-10T00:00:00Z");
            EXPECT_EQ(row[4], "2026-11-11T00:00:00Z");
        }
    }
    EXPECT_EQ(polar, libraryPassCount(1, PassMode::All));  // a name with a comma survives the quoting
}

TEST(PassesCommand, VisibleModeByDefault) {
    const ElementFile file(kThreeSatellites);
    const CliResult r = runCli(passesArgs(file.path()));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = csvRows(r.out);
    EXPECT_EQ(rows.size() - 1, libraryPassCount(0, PassMode::VisibleOnly) + libraryPassCount(1, PassMode::VisibleOnly) + libraryPassCount(2, PassMode::VisibleOnly));
    for (size_t i = 1; i < rows.size(); ++i) {
        const char q = rows[i].at(9).at(0);
        EXPECT_TRUE(q == 'D' || q == 'N' || (q >= '0' && q <= '9')) << q;
    }
}

TEST(PassesCommand, SamplesGiveNineRowsPerPass) {
    const ElementFile file(kThreeSatellites);
    const CliResult passes = runCli(passesArgs(file.path(), {"--mode=all"}));
    const CliResult r = runCli(passesArgs(file.path(), {"--mode=all", "--samples"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = csvRows(r.out);
    const auto passRows = csvRows(passes.out);
    ASSERT_EQ(rows.size() - 1, 9 * (passRows.size() - 1));
    EXPECT_EQ(rows[0], (std::vector<std::string>{"name", "norad", "pass", "sample", "time_utc", "elevation_deg",
                                                 "azimuth_deg", "daylight", "sunlit"}));
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        ASSERT_EQ(row.size(), 9u);
        const size_t pass = (i - 1) / 9 + 1, sample = (i - 1) % 9;
        EXPECT_EQ(row[2], std::to_string(pass));
        EXPECT_EQ(row[3], std::to_string(sample));
        EXPECT_EQ(row[1], passRows[pass][1]);
        if (sample == 0) {
            EXPECT_EQ(row[4], passRows[pass][2]);
        }
        if (sample == 8) {
            EXPECT_EQ(row[4], passRows[pass][4]);
        }
        EXPECT_TRUE(row[7] == "0" || row[7] == "1");
        EXPECT_TRUE(row[8] == "0" || row[8] == "1");
    }
}

TEST(PassesCommand, ThreadsDoNotChangeTheOutput) {
    // Equal start times must keep the file order: the same satellite twice.
    const ElementFile file(std::string(kThreeSatellites) + kThreeSatellites);
    for (const char* mode : {"--mode=all", "--mode=visible"}) {
        const CliResult one = runCli(passesArgs(file.path(), {mode, "--samples", "--threads", "1"}));
        const CliResult many = runCli(passesArgs(file.path(), {mode, "--samples", "--threads", "5"}));
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(one.out, many.out) << mode;
    }
}

TEST(PassesCommand, BadArgumentsExitTwoNamingTheArgument) {
    const ElementFile file(kThreeSatellites);
    const std::string f = file.path();
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"passes", f, "--lon", "0", "--from", "2026-11-10", "--to", "2026-11-11"}, "--lat"},
        {passesArgs(f, {"--lat", "1"}), "--lat"},
        {{"passes", f, "--lat", "91", "--lon", "0", "--from", "2026-11-10", "--to", "2026-11-11"}, "--lat"},
        {{"passes", f, "--lat", "0", "--lon", "0", "--from", "2026-11-31", "--to", "2026-12-11"}, "--from"},
        {{"passes", f, "--lat", "0", "--lon", "0", "--from", "2026-11-10"}, "--to"},
        {{"passes", f, "--lat", "0", "--lon", "0", "--from", "2026-11-10", "--to", "2026-11-09"}, "--to"},
        {passesArgs(f, {"--mode", "some"}), "--mode"},
        {passesArgs(f, {"--twilight", "dusk"}), "--twilight"},
        {passesArgs(f, {"--min-elev", "95"}), "--min-elev"},
        {passesArgs(f, {"--min-elev", "ten"}), "--min-elev"},
        {passesArgs(f, {"--threads", "0"}), "--threads"},
        {passesArgs(f, {"--alt", "high"}), "--alt"},
        {passesArgs(f, {"--colour"}), "--colour"},
        {passesArgs(f, {"second.tle"}), "second.tle"},
        {{"passes", "--lat", "0", "--lon", "0", "--from", "2026-11-10", "--to", "2026-11-11"}, "FILE"},
    };
    for (const auto& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_TRUE(isArgumentError(r, "passes", c.named));
    }
}

TEST(PassesCommand, UnreadableFileExitsTwo) {
    const CliResult r = runCli(passesArgs("/nonexistent/elements.tle"));
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("/nonexistent/elements.tle"), std::string::npos) << r.err;
}

TEST(PassesCommand, BrokenGroupIsNamedAndTheOthersSearched) {
    std::string text = kThreeSatellites;
    const std::string line1 = "1 33591U 09005A   26291.57280168";
    text.replace(text.find(line1), line1.size(), "1 33591U 09005A   26291.5728O168");  // a letter O
    const ElementFile file(text);
    const CliResult r = runCli(passesArgs(file.path(), {"--mode", "all"}));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("NOAA 19, POLAR"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" line 4:"), std::string::npos) << r.err;  // its name line
    const auto rows = csvRows(r.out);
    EXPECT_EQ(rows.size() - 1, libraryPassCount(0, PassMode::All) + libraryPassCount(2, PassMode::All));
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_NE(rows[i][1], "33591");
}

}  // namespace
}  // namespace orbilo::test
