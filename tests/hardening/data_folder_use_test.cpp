// One program per data folder: a second one, whatever it was started to do,
// says who has the folder and ends before it changes anything; the program
// that gets the folder clears away what interrupted saves left in it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "hardening/program_run.h"
#include "store/data_folder_lock.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

// Every file of the folder with its bytes.
std::map<std::string, std::vector<uint8_t>> folderContents(const fs::path& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename()] = test::readFile(entry);
    return files;
}

class DataFolderUse : public ::testing::Test {
protected:
    void SetUp() override {
        bin_ = test::builtProgramFolder();
        if (!bin_ || !fs::exists(*bin_ / "orbilo")) GTEST_SKIP() << "the program is not built here";
        // A folder a run has used: satellites imported, every file saved.
        const test::ProgramRun first =
            run({"--import", sample(), "--screenshot", (out_.folder() / "first.png").string(), "--ticks", "0"});
        ASSERT_TRUE(first.exited && first.status == 0) << first.err;
        // The leftover of a save killed half-way.
        test::writeFile(folder() / "obSatDB.dat.Ab3xQ9", {1, 2, 3});
    }

    test::ProgramRun run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data-dir", folder().string()});
        return test::runProgram(*bin_ / "orbilo", args);
    }
    fs::path folder() const { return data_.folder(); }
    std::string sample() const { return (*bin_ / "sample.tle").string(); }
    std::string shot() const { return (out_.folder() / "shot.png").string(); }

    std::optional<fs::path> bin_;
    test::FakeSystemServices data_, out_;
};

TEST_F(DataFolderUse, ASecondProgramNamesTheHolderAndChangesNothing) {
    const DataFolderLock holder(folder().string());
    ASSERT_TRUE(holder.held());
    const auto before = folderContents(folder());
    const std::string inUse = "the data folder " + folder().string() + " is in use by ";
    const std::string byUs = "(process " + std::to_string(::getpid()) + ")";
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string prefix;
    } cases[] = {
        {"a window", {"--screenshot", shot()}, "orbilo: "},
        {"a window with an import", {"--import", sample(), "--screenshot", shot()}, "orbilo: "},
        // Started by a person: no screen here to show the message on, so it
        // goes to standard error alone.
        {"an import without a picture", {"--import", sample()}, "orbilo: "},
        // The holder here takes no updates.
        {"an update", {"--update-add"}, "orbilo: --update: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::ProgramRun second = run(c.args);
        ASSERT_TRUE(second.exited) << second.err;
        EXPECT_EQ(second.status, 1);
        const std::vector<std::string> lines = test::linesOf(second.err);
        ASSERT_EQ(lines.size(), 1u) << second.err;
        EXPECT_EQ(lines[0].rfind(c.prefix + inUse, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(byUs), std::string::npos) << lines[0];
        EXPECT_EQ(folderContents(folder()), before);
        EXPECT_FALSE(fs::exists(shot()));
    }
}

TEST_F(DataFolderUse, TheProgramThatGetsTheFolderClearsLeftoversOfInterruptedSaves) {
    test::writeFile(folder() / "notes.txt.Ab3xQ9", {4});  // not a data file's: kept
    const test::ProgramRun next = run({"--screenshot", shot(), "--ticks", "0"});
    ASSERT_TRUE(next.exited && next.status == 0) << next.err;
    EXPECT_FALSE(fs::exists(folder() / "obSatDB.dat.Ab3xQ9"));
    EXPECT_TRUE(fs::exists(folder() / "notes.txt.Ab3xQ9"));
    EXPECT_TRUE(fs::exists(shot()));
}

}  // namespace
}  // namespace orbilo
