// A save killed at any moment leaves the data file either as it was or as
// the new contents, never a mixture or a truncation: a child process saves
// two contents in turn until it is killed after a random delay, and then the
// file is read and loaded.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "hardening/data_file_savers.h"
#include "store/file_io.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

using test::DataFileSaver;

constexpr int kKillsPerFile = 80;

// Saves content 1, 0, 1, ... for ever.
[[noreturn]] void saveInTurnsUntilKilled(const DataFileSaver& saver) {
    alarm(10);  // never outlives a test that went wrong
    for (int i = 1;; i ^= 1) saver.save(i);
}

// Microseconds that a save of the longer content takes here.
double saveMicroseconds(const DataFileSaver& saver) {
    constexpr int kRuns = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) saver.save(1);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kRuns;
}

// Removes the temporary files of saves that were cut short; returns how many.
int removeLeftTemporaries(const std::filesystem::path& folder, const std::string& fileName) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != fileName && name.starts_with(fileName)) {
            std::filesystem::remove(entry.path());
            ++n;
        }
    }
    return n;
}

class InterruptedSave : public testing::TestWithParam<DataFileSaver> {
protected:
    test::FakeSystemServices services;
};

TEST_P(InterruptedSave, LeavesTheOldOrTheNewFile) {
    const DataFileSaver& saver = GetParam();
    const std::string path = dataFilePath(saver.fileName);
    std::vector<uint8_t> contents[2];
    for (int c : {1, 0}) {
        saver.save(c);
        contents[c] = test::readFile(path);
    }
    ASSERT_NE(contents[0], contents[1]);
    // Kills spread over a few saves, from before the first one starts.
    const double spread = 3 * saveMicroseconds(saver) + 500;
    saver.save(0);

    std::mt19937 random(20261222);
    std::uniform_real_distribution<double> delay(0.0, spread);
    int cutShort = 0;
    for (int round = 0; round < kKillsPerFile; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveInTurnsUntilKilled(saver);
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child ended by itself";

        const std::vector<uint8_t> bytes = test::readFile(path);
        const int content = bytes == contents[0] ? 0 : bytes == contents[1] ? 1 : -1;
        ASSERT_NE(content, -1) << "round " << round << ": " << bytes.size() << " bytes, neither old nor new";
        EXPECT_EQ(saver.loadedEntries(), saver.entries[content]) << "round " << round;
        cutShort += removeLeftTemporaries(services.folder(), saver.fileName);
    }
    // Without kills inside a save the test would prove nothing.
    EXPECT_GT(cutShort, 0) << "no kill landed inside a save";
}

INSTANTIATE_TEST_SUITE_P(DataFiles, InterruptedSave, testing::ValuesIn(test::dataFileSavers()),
                         [](const auto& info) { return test::saverName(info.param); });

}  // namespace
}  // namespace orbilo
