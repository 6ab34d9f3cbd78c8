// The program with a data folder it cannot write: it still runs and ends
// normally, names each file it could not save once on standard error, and
// leaves the files as they were.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "hardening/program_run.h"
#include "support/byte_image.h"
#include "support/local_http_server.h"
#include "support/omm_fixtures.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;
using test::HttpAnswer;

// The files a run with satellites and no passes writes when it ends.
const char* const kSavedFiles[] = {"obPrefs.dat", "obLocDB.dat", "obSatDB.dat"};

// The program and its data folder where an unprivileged run reaches them.
class ProgramWithReadOnlyDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto bin = test::builtProgramFolder();
        if (!bin || !fs::exists(*bin / "orbilo")) GTEST_SKIP() << "the program is not built here";
        shared_.emplace(*bin / "orbilo");
        if (!shared_->made())
            GTEST_SKIP() << "no folder that the user nobody can enter (temporary folder, /tmp, /var/tmp)";
        program = shared_->program();
        data = shared_->folder() / "data";
        out = shared_->folder() / "out";
        fs::create_directory(data);
        fs::create_directory(out);
        chmod(out.c_str(), 0777);  // the screenshots of an unprivileged run go here
    }

    std::optional<test::SharedProgramFolder> shared_;
    fs::path program, data, out;
};

TEST_F(ProgramWithReadOnlyDataFolder, EndsNormallyNamingEachUnsavedFileOnce) {
    const test::ProgramRun first =
        test::runProgram(program, {"--data-dir", data.string(), "--import", (program.parent_path() / "sample.tle").string(),
                                           "--screenshot", (out / "first.png").string(), "--ticks", "2"});
    ASSERT_TRUE(first.exited && first.status == 0) << first.err;
    std::map<std::string, std::vector<uint8_t>> before;
    for (const char* name : kSavedFiles) {
        before[name] = test::readFile(data / name);
        ASSERT_FALSE(before[name].empty()) << name;
    }

    chmod(data.c_str(), 0555);
    const test::ProgramRun second = test::runProgram(
        program, {"--data-dir", data.string(), "--screenshot", (out / "second.png").string(), "--ticks", "2"},
        true);
    chmod(data.c_str(), 0755);
    if (second.exited && second.status == test::kCannotDropPrivileges) GTEST_SKIP() << "cannot become unprivileged";

    EXPECT_TRUE(second.exited && second.status == 0) << second.err;
    EXPECT_TRUE(fs::exists(out / "second.png"));
    const auto lines = test::linesOf(second.err);
    for (const char* name : kSavedFiles) {
        const std::string path = (data / name).string();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(path) != std::string::npos; }),
                  1)
            << name << " in:\n" << second.err;
        EXPECT_EQ(test::readFile(data / name), before[name]) << name;
    }
}

// New satellites that cannot be saved are lost: the run says so by its
// status, whether they came from an import or from an update.
TEST_F(ProgramWithReadOnlyDataFolder, AnImportOrAnUpdateThatCannotBeSavedEndsWithAFailure) {
    test::LocalHttpServer server;
    ASSERT_NE(server.port(), 0);
    HttpAnswer stations;
    stations.status = 200;
    stations.body = test::issOneDayLater();
    server.answer("/stations.txt", stations);
    std::ofstream(data / "obSources.txt") << server.url("/stations.txt") << "\n";
    const test::ProgramRun first = test::runProgram(
        program, {"--data-dir", data.string(), "--import", (program.parent_path() / "sample.tle").string(),
                  "--screenshot", (out / "first.png").string(), "--ticks", "0"});
    ASSERT_TRUE(first.exited && first.status == 0) << first.err;
    const std::vector<uint8_t> before = test::readFile(data / "obSatDB.dat");

    const fs::path newer = out / "newer.tle";  // newer elements of a satellite present
    std::ofstream(newer) << test::issOneDayLater();
    chmod(data.c_str(), 0555);
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"an import", {"--import", newer.string(), "--screenshot", (out / "shot.png").string(), "--ticks", "0"}},
        {"an update", {"--update"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--data-dir", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ProgramRun run = test::runProgram(program, args, true);
        if (run.exited && run.status == test::kCannotDropPrivileges) GTEST_SKIP() << "cannot become unprivileged";
        EXPECT_TRUE(run.exited && run.status == 1) << run.err;
        EXPECT_NE(run.err.find("cannot save " + (data / "obSatDB.dat").string()), std::string::npos) << run.err;
        EXPECT_EQ(test::readFile(data / "obSatDB.dat"), before);
    }
}

}  // namespace
}  // namespace orbilo
