// Pressing controls without a person: the --press option, and a whole run of
// the program that computes passes on the pass list page.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "passes/pass_db.h"
#include "store/prefs.h"
#include "support/fake_system_services.h"
#include "ui/shell/program_options.h"

namespace orbilo {
namespace {

// Other options may stand between the presses; the ids still come out as one list, 1035, 32775, 2,
// in the order typed and not sorted.
TEST(PressOption, IdsAreKeptInOrder) {
    const ParsedOptions parsed = parseProgramOptions({"--page", "3", "--press", "1035", "--press", "32775",
                                                      "--screenshot", "s.png", "--press", "2"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.presses, (std::vector<int>{1035, 32775, 2}));
    EXPECT_TRUE(parseProgramOptions({}).options.presses.empty());
    // A word, zero, a negative number and 70000 must each give an error text, while 32775 above is
    // accepted, so the upper bound lies between those two.
    for (const char* bad : {"calc", "0", "-5", "70000", ""})
        EXPECT_NE(parseProgramOptions({"--press", bad}).error, "") << bad;
    // As the last argument, the option has no value left to take.
    EXPECT_NE(parseProgramOptions({"--press"}).error, "");
}

TEST(PressOption, CalcOnThePassPageComputesAndSavesThePasses) {
    const char* bin = std::getenv("ORBILO_BIN_DIR");
    if (!bin) GTEST_SKIP() << "ORBILO_BIN_DIR is not set";
    test::FakeSystemServices system;  // its data folder is the program's too
    Prefs prefs;
    prefs.setDefaults(2461354.5);
    prefs.passFrom = 2461354.5;  // 2026-11-10, 12 hours
    prefs.passThru = 2461355.0;
    prefs.passSearch = 0;
    // The program runs as a separate process and reads its window from the saved preferences, so
    // they must be on disk before the command starts.
    ASSERT_TRUE(prefs.save());
    const std::filesystem::path folder = system.folder();
    const std::string command = (std::filesystem::path(bin) / "orbilo").string() + " --data-dir " + folder.string() +
                                " --import " ORBILO_TEST_DATA_DIR "/sample.tle --page 3 --press 1035 --ticks 40" +
                                " --screenshot " + (folder / "run.png").string() + " 2>" +
                                (folder / "stderr.txt").string();
    // std::system returns a wait status; WEXITSTATUS takes the exit code out of it.
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    EXPECT_FALSE(QImage(QString::fromStdString((folder / "run.png").string())).isNull());
    PassDB passes;
    // Loading from the shared data folder shows that the other process wrote its passes to disk.
    passes.load();
    EXPECT_GT(passes.count(), 0);
    PassRecord first;
    ASSERT_TRUE(passes.getAt(first, 0));
    EXPECT_GE(first.samples[0].time, prefs.passFrom);

    // An id that is nowhere is named and fails the run.
    const std::string missing = (std::filesystem::path(bin) / "orbilo").string() + " --data-dir " +
                                folder.string() + " --page 3 --press 4242 --screenshot " +
                                (folder / "none.png").string() + " --ticks 2 2>" + (folder / "stderr.txt").string();
    EXPECT_EQ(WEXITSTATUS(std::system(missing.c_str())), 1);
}

}  // namespace
}  // namespace orbilo
