// orbilo-cli track, run as a ground station runs it: rehearsed with
// --dry-run, and through the real dummy daemons of hamlib.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/constants.h"
#include "store/loc_db.h"
#include "support/cli_process.h"
#include "support/fake_system_services.h"
#include "support/hamlib_daemon.h"
#include "support/text_lines.h"

// POSIX leaves it to the program to declare this; posix_spawn below gets it, so that the spawned
// tool runs in the environment of the test.
extern char** environ;

namespace orbilo::test {
namespace {

const std::string kSample = std::string(ORBILO_TEST_DATA_DIR) + "/sample.tle";
// The checks below pick cells by position in this header: 1 elevation, 2 azimuth, 3 range rate, 4
// downlink, 5 uplink, 6 and 7 the rotator's azimuth and elevation, 8 status. A column moved here
// must be moved in all of those indices.
const std::string kHeader =
    "time_utc,elevation_deg,azimuth_deg,range_rate_kms,downlink_hz,uplink_hz,rotator_az_deg,rotator_el_deg,status";
// The speed of light in km/s, the unit of the range rate column, so that their quotient is a plain
// ratio.
constexpr double kC = 299792.458;

// Splits at every comma and knows no quoting. Empty cells are kept, as they mean that nothing was
// sent: "a,,b" gives "a", "" and "b", and a comma at the end gives an empty last cell.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        out.push_back(line.substr(start, comma - start));
    // What follows the last comma, or the whole line when it has none; the loop pushes only cells
    // that a comma ends.
    out.push_back(line.substr(start));
    return out;
}

// Empty text reads as 0, which is also a valid angle, so the callers test the frequency and
// rotator cells for emptiness first.
double number(const std::string& text) { return std::atof(text.c_str()); }

// From 40° N 0° E the ISS crosses north at 13.8°, 23:07:52 to 23:17:43 UTC.
std::vector<std::string> rehearsal(std::vector<std::string> extra) {
    // The rate is program seconds per real second, so the pass of some ten minutes is over almost
    // at once. --dry-run is not among these arguments: each caller passes it in extra.
    std::vector<std::string> args{"track",   kSample,  "--norad", "25544", "--lat",  "40",
                                  "--lon",   "0",      "--time",  "2026-11-10T23:00:00Z",
                                  "--rate",  "1000000"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Checks every row: the frequencies the Doppler formula's for the row's
// range rate, the rotator within its tolerance of the satellite.
void expectRowsFollowTheSatellite(const std::vector<std::string>& rows, double downHz, double upHz) {
    // Cells may be empty and rows may be skipped, so the comparisons alone would pass on an output
    // that never tuned or pointed. These counts are held against a minimum at the end.
    int tuned = 0, pointed = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto f = fields(rows[i]);
        // Guards the indices below. A failed ASSERT leaves only this function; the calling test
        // goes on.
        ASSERT_EQ(f.size(), 9u) << rows[i];
        const double rangeRate = number(f[3]);
        if (!f[4].empty()) {
            // An approaching satellite has a negative range rate and is heard higher: at -7 km/s,
            // 437.8 MHz gives 437800000 * (1 + 7 / 299792.458), about 10222 Hz more.
            EXPECT_NEAR(number(f[4]), downHz * (1 - rangeRate / kC), 1.0) << rows[i];
            ++tuned;
        }
        if (!f[5].empty()) {
            // Divided, not multiplied: the ground sends what arrives at the satellite as the
            // nominal frequency. At -7 km/s, 145.99 MHz is sent about 3409 Hz lower.
            EXPECT_NEAR(number(f[5]), upHz / (1 - rangeRate / kC), 1.0) << rows[i];
        }
        // While positioning or parking the rotator rightly points away from the satellite, so only
        // tracking rows are compared.
        if (!f[6].empty() && f[8].find("tracking") != std::string::npos) {
            // The remainder folds the difference into -180..180, so a rotator at 400° matches a
            // satellite at 40°. A rotator flipped over the top would not match, which is why the
            // flip test does without this function.
            EXPECT_LE(std::fabs(std::remainder(number(f[6]) - number(f[2]), 360.0)), 0.01) << rows[i];
            EXPECT_NEAR(number(f[7]), number(f[1]), 0.01) << rows[i];
            ++pointed;
        }
    }
    EXPECT_GT(tuned, 20);
    EXPECT_GT(pointed, 20);
}

TEST(TrackCli, ADryRunIsStableAndFollowsThePass) {
    // The range spans two turns, so an azimuth such as 40° can also be reached as 400°.
    const auto args = rehearsal({"--dry-run", "--downlink", "437800000", "--uplink", "145990000", "--az-range", "-180:540"});
    const CliResult first = runCli(args);
    ASSERT_EQ(first.status, 0) << first.err;
    // The same arguments must give the same bytes, so nothing in a dry run's output may depend on
    // the real clock or on how fast the machine is.
    EXPECT_EQ(runCli(args).out, first.out);
    const auto rows = lines(first.out);
    ASSERT_GT(rows.size(), 600u);  // a second a row from 23:06:04 until parked
    EXPECT_EQ(rows[0], kHeader);
    // Two minutes before the rise (geometric, 23:08:04), at a whole step from
    // --time: on the way to the rise azimuth.
    EXPECT_EQ(rows[1].substr(0, 24), "2026-11-10T23:06:04.000Z");
    EXPECT_NE(rows[1].find(",rig=dry-run;rot=dry-run;positioning"), std::string::npos) << rows[1];
    // The last row is the parking command, written after the pass.
    EXPECT_NE(rows.back().find("rot=park dry-run;parking"), std::string::npos) << rows.back();
    expectRowsFollowTheSatellite(rows, 437.8e6, 145.99e6);
    // Across north the short way: past 360° without a swing.
    double last = -1e9, highest = -1e9;
    // A rotator sent from 359° back to 1° would show here as a step of 358°; going on to 361° is a
    // step of 2°.
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto f = fields(rows[i]);
        if (f[6].empty() || f[8].find("tracking") == std::string::npos) continue;
        const double az = number(f[6]);
        // The first tracking row has no predecessor to be compared with; the start value marks
        // that.
        if (last > -1e9) {
            EXPECT_LT(std::fabs(az - last), 5.0) << rows[i];
        }
        last = az;
        highest = std::max(highest, az);
    }
    // Small steps alone don't show that the range above 360° was used; an azimuth beyond 400°
    // does.
    EXPECT_GT(highest, 400.0);
}

TEST(TrackCli, ARotatorWithoutTheRangeToGoOnFlipsOverTheTop) {
    // With 0:360 the rotator can't turn on past north, but elevations up to 180° let it lean over
    // backwards: azimuth 190° at elevation 160° points the same way as 10° at 20°.
    const CliResult r = runCli(rehearsal({"--dry-run", "--az-range", "0:360", "--el-range", "0:180", "--park", "180:90"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = lines(r.out);
    bool flipped = false;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto f = fields(rows[i]);
        EXPECT_TRUE(f[4].empty() && f[5].empty()) << "no frequency given, none sent: " << rows[i];
        // Each tracking row overwrites the last, so the pass must end flipped; a flip given up
        // halfway would fail.
        if (!f[7].empty() && f[8].find("tracking") != std::string::npos) flipped = number(f[7]) > 90.0;
        if (!f[6].empty()) {
            EXPECT_GE(number(f[6]), 0.0);
            EXPECT_LE(number(f[6]), 360.0);
        }
    }
    EXPECT_TRUE(flipped);
    const auto last = fields(rows.back());
    // The parking position is sent as given with --park, in two decimals.
    EXPECT_EQ(last[6] + " " + last[7], "180.00 90.00");
}

TEST(TrackCli, StopsAtTheEndTimeAfterParking) {
    // The end time lies inside the pass, which lasts until 23:17:43, so it is --until and not the
    // set that ends the run.
    const CliResult r = runCli(rehearsal({"--dry-run", "--until", "2026-11-10T23:10:00Z"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = lines(r.out);
    // The last row is the parking command, so the one before it carries the end time.
    EXPECT_EQ(rows[rows.size() - 2].substr(0, 24), "2026-11-10T23:10:00.000Z");
    EXPECT_NE(rows.back().find("park dry-run;parking"), std::string::npos) << rows.back();
}

TEST(TrackCli, TunesAListTransmitterFromASavedLocation) {
    FakeSystemServices services;  // a fresh data folder
    FileLocDB locations;
    LocationRecord home;
    setLocationName(home, u"Station Zero");
    // The longitude keeps the record's default; the comparison further down is with a place at
    // --lon 0.
    home.place.latitudeRad = 40.0 * kDegree;
    locations.insertSorted(home);
    ASSERT_TRUE(locations.save());
    const std::string list = (services.folder() / "list.csv").string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the tool reads it.
    std::ofstream(list) << "uuid,norad_cat_id,description,downlink_low,uplink_low,mode,ctcss_hz\n"
                           "iss-fm,25544,FM repeater,437800000,145990000,FM,67.0\n";
    const std::string folder = services.folder().string();
    // The location is asked for in lower case although it was saved as "Station Zero": letter case
    // must not matter. No frequency is given, so those checked below can only come from the list.
    std::vector<std::string> args{"track", kSample, "--norad", "25544", "--location", "station zero", "--data-dir", folder,
                                  "--transmitters", list, "--transmitter", "iss-fm", "--time", "2026-11-10T23:00:00Z",
                                  "--rate", "1000000", "--dry-run"};
    const CliResult r = runCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    expectRowsFollowTheSatellite(lines(r.out), 437.8e6, 145.99e6);
    // The same as the place given in degrees, up to the rounding of the stored radians.
    const CliResult byDegrees =
        runCli(rehearsal({"--dry-run", "--downlink", "437800000", "--uplink", "145990000"}));
    EXPECT_EQ(lines(r.out).size(), lines(byDegrees.out).size());

    // Index 5 is the value of --location; it changes if arguments are put before it.
    args[5] = "Nowhere";
    const CliResult unknown = runCli(args);
    EXPECT_TRUE(isArgumentError(unknown, "track", "--location")) << unknown.err;
    // The message also names the locations there are, so that the user can correct the name.
    EXPECT_NE(unknown.err.find("Station Zero"), std::string::npos);
}

TEST(TrackCli, ArgumentErrors) {
    // The arguments a case adds and the option its message must name. The last case adds none:
    // with neither a daemon nor --dry-run there is nothing to drive, and --rig is named.
    struct Case {
        std::vector<std::string> extra;
        const char* named;
    } const cases[] = {
        {{"--dry-run", "--norad", "x"}, "--norad"},
        {{"--rig", "localhost:99999"}, "--rig"},
        {{"--dry-run", "--rate", "5"}, "--rate"},
        {{"--dry-run", "--location", "home"}, "--location"},  // as well as --lat and --lon
        {{"--dry-run", "--downlink", "437800000", "--transmitter", "x", "--transmitters", "f"}, "--downlink"},
        {{"--dry-run", "--el-range", "0:90", "--park", "0:120"}, "--park"},
        {{"--dry-run", "--az-range", "0:300"}, "--az-range"},
        {{"--dry-run", "--freq-range", "5"}, "--freq-range"},
        {{"--dry-run", "--ctcss", "300"}, "--ctcss"},
        {{"--dry-run", "--mode", "FM\n"}, "--mode"},
        {{}, "--rig"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"track", kSample, "--lat", "40", "--lon", "0"};
        // A case that brings its own --norad gets no second one, so that its bad value is the only
        // thing wrong.
        if (std::find(c.extra.begin(), c.extra.end(), "--norad") == c.extra.end())
            args.insert(args.end(), {"--norad", "25544"});
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        EXPECT_TRUE(isArgumentError(runCli(args), "track", c.named)) << c.named;
    }
    // A saved location can't be looked up without the data folder, so the missing option is named,
    // not the one given.
    EXPECT_TRUE(isArgumentError(runCli({"track", kSample, "--norad", "25544", "--location", "home", "--dry-run"}),
                                "track", "--data-dir"));
    // Well-formed arguments that ask for a satellite the file doesn't hold end with status 2 as
    // well.
    const CliResult missing = runCli({"track", kSample, "--norad", "1", "--lat", "40", "--lon", "0", "--dry-run"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "orbilo-cli track: --norad: no satellite 1 in " + kSample + "\n");
}

TEST(TrackCli, DaemonsThatAreNotRunningAreToldOnceAndThePassGoesOn) {
    // Port 1 of the loopback address: nothing listens, the connection is refused.
    const CliResult r = runCli({"track", kSample, "--norad", "25544", "--lat", "40", "--lon", "0", "--rig", "127.0.0.1:1",
                                "--rot", "127.0.0.1:1", "--downlink", "437800000", "--time", "2026-11-10T23:07:00Z",
                                "--rate", "200"});
    // Daemons out of reach are no failure of the run: the pass is followed to its end and the
    // status is 0.
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = lines(r.out);
    ASSERT_GT(rows.size(), 10u);
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto f = fields(rows[i]);
        EXPECT_TRUE(f[4].empty() && f[6].empty()) << "nothing was sent: " << rows[i];
        EXPECT_EQ(f[8].find("=ok"), std::string::npos) << rows[i];
    }
    EXPECT_NE(r.out.find("rig=unreachable"), std::string::npos);
    // One line for each daemon and no more, however many rows the outage lasts.
    EXPECT_EQ(lines(r.err).size(), 2u) << r.err;
    EXPECT_NE(r.err.find("radio 127.0.0.1:1: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("rotator 127.0.0.1:1: "), std::string::npos) << r.err;
}

// The tool against the real dummy daemons, program time running 40 times
// real speed, both daemons killed and started again in the middle.
class TrackWithDaemons : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp and gtest then leaves out the test body, so no test here runs
        // without both daemons.
        for (const char* program : {"rigctld", "rotctld"})
            if (!HamlibDaemon::installed(program))
                GTEST_SKIP() << program << " is not installed (Debian package libhamlib-utils)";
        ASSERT_TRUE(rig.start());
        ASSERT_TRUE(rot.start());
    }
    std::vector<std::string> liveArgs() const {
        // From 23:07:00 to the set at 23:17:43 are 643 program seconds, about 16 real ones at rate
        // 40. The sleeps in the tests are chosen against this; a change of --time or --rate moves
        // them within the pass.
        return {"track",    kSample,      "--norad",        "25544",     "--lat",      "40",
                "--lon",    "0",          "--rig",          rig.address(), "--rot",    rot.address(),
                "--downlink", "437800000", "--uplink",      "145990000", "--ctcss",    "67",
                "--mode",   "FM",         "--interval",     "4",         "--lead",     "0.5",
                "--time",   "2026-11-10T23:07:00Z", "--rate", "40"};
    }
    // gtest builds a new fixture for each test, so no test sees the frequency, tone or position
    // another one left in a daemon.
    HamlibDaemon rig{"rigctld"}, rot{"rotctld"};
};

TEST_F(TrackWithDaemons, TunesPointsParksAndSurvivesTheDaemonsRestarting) {
    // runCli returns only when the tool has ended, so the outage has to come from a second thread.
    std::thread outage([&] {
        // Six real seconds are 240 program seconds, about 23:11:00; the daemons are back two
        // seconds later, about 23:12:20, with several minutes of the pass left.
        std::this_thread::sleep_for(std::chrono::seconds(6));  // in the pass
        rig.kill();
        rot.kill();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        rig.start();
        rot.start();
    });
    const CliResult r = runCli(liveArgs());
    // Joined before the first ASSERT: one that failed would return and destroy a joinable thread,
    // which terminates the program.
    outage.join();
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = lines(r.out);
    expectRowsFollowTheSatellite(rows, 437.8e6, 145.99e6);
    int failed = 0;
    for (const std::string& row : rows) failed += row.find("rig=ok") == std::string::npos && row.find("rig=-") == std::string::npos;
    EXPECT_GT(failed, 0) << "the outage shows in the status";
    EXPECT_NE(rows.back().find("rot=park ok;parking"), std::string::npos) << rows.back();
    // Each daemon's outage told once, and its return once.
    for (const std::string& who : {std::string("radio ") + rig.address(), std::string("rotator ") + rot.address()}) {
        size_t told = 0, back = 0;
        for (const std::string& line : lines(r.err)) {
            told += line.find(who + ": ") != std::string::npos && line.find("trying again") != std::string::npos;
            back += line.find(who + ": connected again") != std::string::npos;
        }
        EXPECT_EQ(told, 1u) << r.err;
        EXPECT_EQ(back, 1u) << r.err;
    }
    // Asked of the daemon itself, in tenths of a hertz: 67.0 Hz reads 670. The answer comes from
    // the process started after the outage, so the tone must have been set there too.
    EXPECT_EQ(answerValue(rig.ask("c"), "CTCSS Tone"), "670");
}

TEST_F(TrackWithDaemons, CtrlCParksAndEnds) {
    const auto args = liveArgs();
    // The tool is spawned here and not through runCli, as the signal needs its process id while it
    // runs.
    const std::string exe = std::string(std::getenv("ORBILO_BIN_DIR") ? std::getenv("ORBILO_BIN_DIR") : ".") + "/orbilo-cli";
    // The process id in the name keeps test programs running at the same time apart.
    const auto out = std::filesystem::temp_directory_path() / ("track-" + std::to_string(getpid()) + ".csv");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output goes to a file: unlike a pipe it can't fill up and hold the tool back while
    // the test sleeps.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The pointers lead into exe and args, so both must stay alive and unchanged until the spawn.
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // The argument list must end with a null pointer; nothing else tells its length.
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // About 160 program seconds at rate 40, near 23:09:40: in the pass, with the rotator away from
    // its parking position.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    ::kill(pid, SIGINT);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    // Removed before the checks, so that a failed one leaves no file behind.
    std::filesystem::remove(out);
    // The tool must end by itself: death by the signal would leave no time to park.
    ASSERT_TRUE(WIFEXITED(status));
    // 128 plus 2, the number of SIGINT, as shells report an interrupted command.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    const auto rows = lines(text.str());
    ASSERT_GT(rows.size(), 3u);
    EXPECT_NE(rows.back().find("rot=park ok;parking"), std::string::npos) << rows.back();
}

}  // namespace
}  // namespace orbilo::test
