// The program ended from outside: Ctrl+C, SIGTERM and SIGHUP end it as
// "Exit" does, with every file saved, and end an import under way; without a
// display it says so in one line instead of aborting inside the toolkit.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "hardening/program_run.h"
#include "store/sat_db.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

class ProgramEndedBySignal : public ::testing::TestWithParam<int> {};

TEST_P(ProgramEndedBySignal, SavesTheImportAndEndsNormally) {
    const auto bin = test::builtProgramFolder();
    if (!bin || !fs::exists(*bin / "orbilo")) GTEST_SKIP() << "the program is not built here";
    test::FakeSystemServices services;  // its folder is the data folder
    test::RunControl control;
    control.signal = GetParam();
    control.signalAfter = "satellites imported";  // printed once the frame is up
    const test::ProgramRun run = test::runProgram(
        *bin / "orbilo", {"--data-dir", services.folder().string(), "--import", (*bin / "sample.tle").string()},
        control);
    ASSERT_TRUE(run.signalled) << run.err;
    EXPECT_TRUE(run.exited && run.status == 0) << run.err;
    for (const char* name : {"obPrefs.dat", "obLocDB.dat", "obSatDB.dat"})
        EXPECT_TRUE(fs::exists(services.folder() / name)) << name;
    SatDB satellites;
    satellites.load();
    EXPECT_EQ(satellites.count(), 6);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramEndedBySignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// An import that would never end (/dev/zero) or not for longer than anyone
// waits (the sample's satellites, then a terabyte of zeros without a line
// end): the signal ends it at once, the satellites read before it are saved,
// and the status says that the signal ended the run.
class ImportEndedBySignal : public ::testing::TestWithParam<int> {};

TEST_P(ImportEndedBySignal, StopsAtOnceKeepingWhatWasImported) {
    const auto bin = test::builtProgramFolder();
    if (!bin || !fs::exists(*bin / "orbilo")) GTEST_SKIP() << "the program is not built here";
    test::FakeSystemServices services;
    const fs::path endless = services.folder() / "endless.tle";
    fs::copy_file(*bin / "sample.tle", endless);
    fs::resize_file(endless, uintmax_t{1} << 40);
    const struct {
        fs::path file;
        int imported;
    } cases[] = {{"/dev/zero", 0}, {endless, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::RunControl control;
        control.signal = GetParam();
        control.signalWhenOpen = c.file;
        control.endWithinSeconds = 10;
        const test::ProgramRun run =
            test::runProgram(*bin / "orbilo",
                             {"--data-dir", services.folder().string(), "--import", c.file.string(), "--screenshot",
                              (services.folder() / "shot.png").string()},
                             control);
        ASSERT_TRUE(run.signalled) << run.err;
        ASSERT_TRUE(run.exited) << "still reading after the signal";
        EXPECT_EQ(run.status, 128 + GetParam());
        const std::string summary = "orbilo: Stopped before the end: " + std::to_string(c.imported) + " satellites imported";
        EXPECT_NE(run.err.find(summary), std::string::npos) << run.err;
        SatDB satellites;
        satellites.load();
        EXPECT_EQ(satellites.count(), c.imported);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, ImportEndedBySignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(ProgramWithoutDisplay, SaysSoInOneLineAndNamesTheAlternatives) {
    const auto bin = test::builtProgramFolder();
    if (!bin || !fs::exists(*bin / "orbilo")) GTEST_SKIP() << "the program is not built here";
    test::FakeSystemServices services;
    test::RunControl control;
    control.unsetEnvironment = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    const test::ProgramRun run =
        test::runProgram(*bin / "orbilo", {"--data-dir", services.folder().string()}, control);
    EXPECT_TRUE(run.exited && run.status != 0);
    const auto lines = test::linesOf(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find("desktop session"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("--screenshot"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace orbilo
