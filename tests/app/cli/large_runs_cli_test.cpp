// Large runs of orbilo-cli: the output does not depend on the thread count,
// the shards of a run merge into the single run, and many observers in one
// run give what one run per observer gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace orbilo::test {
namespace {

namespace fs = std::filesystem;

const std::string kSample = std::string(ORBILO_TEST_DATA_DIR) + "/sample.tle";

// Kept as text so that the stations file and the --lat, --lon and --alt of a separate run carry
// exactly the same digits.
struct Station {
    std::string name, lat, lon, alt;
};
// The comma in the second name makes quoting necessary both in the stations file and in the
// output.
const Station kStations[] = {{"Prague", "50.08", "14.42", "200"}, {"Cape, FL", "28.4", "-80.6", "3"},
                             {"McMurdo", "-77.85", "166.67", "10"}};

// A folder of its own for each test's files.
class LargeRuns : public testing::Test {
protected:
    void SetUp() override {
        // The process number and the test name together keep tests apart, whether they run in one
        // process or in several at once.
        folder_ = fs::temp_directory_path() /
                  ("orbilo-large-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        std::ofstream stations(folder_ / "stations.csv");
        stations << "name,lat_deg,lon_deg,alt_m\n";
        // Only a name with a comma is put in quotes. ManyObserversGiveWhatSeparateRunsGive builds
        // its expected first column by the same rule.
        for (const Station& s : kStations)
            stations << (s.name.find(',') == std::string::npos ? s.name : "\"" + s.name + "\"") << "," << s.lat
                     << "," << s.lon << "," << s.alt << "\n";
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is handed to a command.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return path(name);
    }

    fs::path folder_;
};

// Works on a copy, so the constant runs below can be extended again and again.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The observer must stay at positions 2 to 5, here and in kLook: the shard test cuts out exactly
// these four entries to put the stations in their place.
const std::vector<std::string> kPasses = {"passes", kSample, "--lat", "40", "--lon", "-75", "--mode", "all",
                                          "--from", "2026-11-10", "--to", "2026-11-13"};
// Built from kPasses when the program starts, so it must stand below it: constants of one file are
// initialised from top to bottom.
const std::vector<std::string> kSamples = with(kPasses, {"--samples"});
// Enough rows per satellite that each satellite is a task of its own for the
// threads (small ones are taken a few at a time).
const std::vector<std::string> kLook = {"look", kSample, "--lat", "40", "--lon", "-75", "--from",
                                        "2026-11-10T00:00:00Z", "--to", "2026-11-10T03:00:00Z", "--step", "5",
                                        "--freq", "145.8"};
// From -720 to 2880 minutes in steps of 1 makes 3601 rows for each satellite.
const std::vector<std::string> kPropagate = {"propagate", kSample, "--tsince", "-720:1:2880"};

// Binary mode keeps the bytes as they are, so the sample can be joined with other element lines
// unchanged.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A heavy drag term brings the satellite down within days: its later times
// have no position, reported on standard error in satellite order.
const char* const kDoomed = "DOOMED\n"
                            "1 99999U 26001A   26314.00000000  .00000000  00000+0  50000+0 0  9990\n"
                            "2 99999  51.6000 120.0000 0010000  90.0000  30.0000 15.50000000    10\n";

TEST_F(LargeRuns, TheOutputDoesNotDependOnTheThreadCount) {
    // The failing satellite stands both before and after the good ones, so its messages come from
    // the first and the last of the work and show whether the order is kept.
    const std::string mixed = write("mixed.tle", kDoomed + readAll(kSample) + kDoomed);
    const std::vector<std::string> failing = {"propagate", mixed, "--tsince", "0:7:30000"};
    const std::vector<std::string> smallTasks = {"propagate", kSample, "--tsince", "0:6:3000"};  // 3 a task
    for (const auto& run : {kPasses, kSamples, kLook, kPropagate, failing, smallTasks}) {
        SCOPED_TRACE(run[0] + " " + run.back());
        // The run on one thread is the reference for output, messages and status alike.
        const CliResult one = runCli(with(run, {"--threads", "1"}));
        // Times without a position make the exit status 1, though the other rows are printed.
        ASSERT_EQ(one.status, run == failing ? 1 : 0) << one.err;
        // Guards the comparison: runs that print next to nothing would agree whatever the thread
        // count.
        ASSERT_GT(std::count(one.out.begin(), one.out.end(), '\n'), 20);
        // 64 is more threads than there are satellites in any of these runs, so some find no work.
        for (const char* threads : {"2", "5", "64"}) {
            const CliResult many = runCli(with(run, {"--threads", threads}));
            EXPECT_EQ(many.status, one.status);
            EXPECT_EQ(many.out, one.out) << threads << " threads";
            EXPECT_EQ(many.err, one.err) << threads << " threads";
        }
    }
}

TEST_F(LargeRuns, ShardsMergeIntoTheSingleRun) {
    const std::string stations = path("stations.csv");
    // The list is taken by value, as the same runs are also used with their single observer.
    // kPropagate has no observer and must not be passed here.
    auto observers = [&](std::vector<std::string> run) {
        // --lat 40 --lon -75 replaced by the stations
        run.erase(run.begin() + 2, run.begin() + 6);
        return with(run, {"--observers", stations});
    };
    for (const auto& run : {kPasses, kSamples, observers(kSamples), observers(kPasses), kLook, observers(kLook),
                            kPropagate}) {
        SCOPED_TRACE(run[0] + " " + run.back());
        const CliResult single = runCli(run);
        ASSERT_EQ(single.status, 0) << single.err;
        std::vector<std::string> files;
        for (const char* shard : {"1/3", "2/3", "3/3"}) {
            const CliResult part = runCli(with(run, {"--shard", shard}));
            ASSERT_EQ(part.status, 0) << part.err;
            // A shard equal to the whole run would mean that --shard had no effect.
            EXPECT_NE(part.out, single.out);
            // The files are numbered by how many came before: shard0.csv, shard1.csv and
            // shard2.csv.
            files.push_back(write("shard" + std::to_string(files.size()) + ".csv", part.out));
        }
        // Given in any order.
        const CliResult merged = runCli({"merge", files[2], files[0], files[1]});
        ASSERT_EQ(merged.status, 0) << merged.err;
        // Byte for byte the same, which covers the header appearing once and the rows returning to
        // the order of the single run.
        EXPECT_EQ(merged.out, single.out);
    }
}

TEST_F(LargeRuns, MergeRefusesWhatIsNotAShardsOutput) {
    // The output of a whole run, which merge must refuse although it has the same columns as a
    // shard of passes.
    const CliResult single = runCli(kPasses);
    const CliResult shard = runCli(with(kPasses, {"--shard", "1/2"}));
    const CliResult lookShard = runCli(with(kLook, {"--shard", "1/2"}));
    // The torn file lacks its last 7 bytes and with them the final line feed.
    const std::string plain = write("plain.csv", single.out), part = write("part.csv", shard.out),
                      other = write("other.csv", lookShard.out), empty = write("empty.csv", ""),
                      torn = write("torn.csv", shard.out.substr(0, shard.out.size() - 7));  // a shard cut mid-row
    // Each entry holds the files to merge and the one the error must name. The bad file stands
    // second except for the torn one, so it is not simply the first or the last that gets the
    // blame.
    for (const auto& [files, named] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{{{part, plain}, plain},
                                                                       {{part, other}, other},
                                                                       {{part, empty}, empty},
                                                                       {{torn, part}, torn},
                                                                       {{part, path("missing.csv")}, "missing.csv"}}) {
        const CliResult r = runCli(with({"merge"}, files));
        EXPECT_EQ(r.status, 2) << named;
        // A refused merge prints nothing at all, so no partial result can be taken for a whole
        // one.
        EXPECT_TRUE(r.out.empty()) << named;
        EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
    }
    EXPECT_TRUE(isArgumentError(runCli({"merge"}), "merge", "FILE"));
}

// What one run for the station alone prints, with the station's name as a first column.
std::string perStationRows(const std::vector<std::string>& run, const Station& s, const std::string& field) {
    // The run must come without an observer of its own, as the station's position is added here.
    // The field is the name as CSV writes it, already quoted where needed.
    const CliResult r = runCli(with(run, {"--lat", s.lat, "--lon", s.lon, "--alt", s.alt}));
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line, rows;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) rows += field + "," + line + "\n";
    return rows;
}

TEST_F(LargeRuns, ManyObserversGiveWhatSeparateRunsGive) {
    // Neither run names an observer: --observers supplies all stations at once, and perStationRows
    // supplies one at a time.
    const std::vector<std::string> passes = {"passes", kSample, "--mode", "all", "--samples",
                                             "--from", "2026-11-10", "--to", "2026-11-12"};
    const std::vector<std::string> look = {"look", kSample, "--from", "2026-11-10T00:00:00Z",
                                           "--to", "2026-11-10T01:00:00Z", "--step", "300"};
    for (const auto& run : {passes, look}) {
        SCOPED_TRACE(run[0]);
        const CliResult together = runCli(with(run, {"--observers", path("stations.csv")}));
        ASSERT_EQ(together.status, 0) << together.err;
        std::string expected;
        // Joined station by station, so the combined run must list all rows of the first station
        // before those of the second, in the order of the file.
        for (const Station& s : kStations)
            expected += perStationRows(run, s, s.name.find(',') == std::string::npos ? s.name : "\"" + s.name + "\"");
        const auto headerEnd = together.out.find('\n');
        EXPECT_TRUE(together.out.starts_with("observer,name,norad,")) << together.out.substr(0, headerEnd);
        // The header is compared apart, because only the combined run has the observer column.
        EXPECT_EQ(together.out.substr(headerEnd + 1), expected);
    }
}

TEST_F(LargeRuns, BadObserversAndShardsAreArgumentErrors) {
    // Holds no observer, so each case brings its own, by a stations file or by --lat and --lon.
    const std::vector<std::string> look = {"look", kSample, "--at", "2026-11-10T00:00:00Z"};
    const struct {
        std::string stations;  // the file's text; empty: no --observers
        std::vector<std::string> more;
        std::string named;
    } cases[] = {
        {"Prague,50.08,14.42\n", {}, "line 1"},
        {"name,lat_deg,lon_deg,alt_m\nPrague,50.08,14.42,200\nNorth,91,0,0\n", {}, "line 3"},
        {"Prague,50.08,east,200\n", {}, "--lon"},
        {",50.08,14.42,200\n", {}, "name"},
        {"name,lat_deg,lon_deg,alt_m\n", {}, "no observer"},
        {"Prague,50.08,14.42,200\n", {"--lat", "50"}, "--observers"},
        {"", {"--lat", "50", "--lon", "14", "--shard", "0/3"}, "--shard"},
        {"", {"--lat", "50", "--lon", "14", "--shard", "4/3"}, "--shard"},
        {"", {"--lat", "50", "--lon", "14", "--shard", "2"}, "--shard"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = with(look, c.more);
        if (!c.stations.empty()) args = with(args, {"--observers", write("bad.csv", c.stations)});
        EXPECT_TRUE(isArgumentError(runCli(args), "look", c.named)) << c.stations;
    }
    // Sharding is for CSV output only, and the error names --shard rather than --format.
    EXPECT_TRUE(isArgumentError(runCli(with(kPasses, {"--shard", "1/2", "--format", "json"})), "passes", "--shard"));
}

}  // namespace
}  // namespace orbilo::test
