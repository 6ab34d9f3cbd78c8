// One holder of a data folder at a time, named to whoever else asks, and
// the leftovers of interrupted saves cleared only by that holder.
#include "store/data_folder_lock.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/byte_image.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

// Linux keeps the short name of a process in this file, cut to 15 characters. Reading it here
// keeps the expected message independent of what the test program is called.
std::string thisProgramsName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

class DataFolderLockTest : public ::testing::Test {
protected:
    std::string folder() const { return services.folder().string(); }
    test::FakeSystemServices services;
};

TEST_F(DataFolderLockTest, ASecondHolderIsRefusedAndToldWhoHoldsIt) {
    // Held through a pointer so that the lock can be released in the middle of the test.
    auto first = std::make_unique<DataFolderLock>(folder());
    ASSERT_TRUE(first->held()) << first->problem();
    // Both holders live in one process, so the lock has to exclude a second object here as well as
    // another program. That is also why the message names this process.
    const DataFolderLock second(folder());
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.problem(), "the data folder " + folder() + " is in use by " + thisProgramsName() + " (process " +
                                    std::to_string(::getpid()) + ")");
    first.reset();
    const DataFolderLock third(folder());
    EXPECT_TRUE(third.held()) << third.problem();
}

TEST_F(DataFolderLockTest, TheLockEndsWithTheProcessHoldingIt) {
    // The pipe tells the parent when the child has tried the lock; without it the parent could get
    // there first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Taken after the fork, so the lock belongs to the child alone.
        const DataFolderLock lock(folder());
        const char held = lock.held() ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();  // until killed, holding the lock
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    // Waits for the child's answer. The parent has closed its own write end, so a child that dies
    // early gives end of file and a failed assertion instead of an endless wait.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 'y');
    {
        const DataFolderLock refused(folder());
        EXPECT_FALSE(refused.held());
        EXPECT_NE(refused.problem().find("(process " + std::to_string(child) + ")"), std::string::npos)
            << refused.problem();
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL runs no destructors, so the lock must go with the process itself, and waitpid has
    // made sure that the process is gone.
    const DataFolderLock after(folder());
    EXPECT_TRUE(after.held()) << after.problem();
}

TEST_F(DataFolderLockTest, AReadOnlyFolderCanBeLockedAndAMissingOneIsNamed) {
    // Mode 0555 allows listing and entering but no new files, so for users other than root the
    // lock cannot depend on creating one.
    ASSERT_EQ(::chmod(folder().c_str(), 0555), 0);
    {
        const DataFolderLock lock(folder());
        EXPECT_TRUE(lock.held()) << lock.problem();
    }
    ::chmod(folder().c_str(), 0755);
    // The folder is not created on the way; the message ends with the system's text for the error.
    const std::string missing = folder() + "/none";
    const DataFolderLock lock(missing);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.problem(), "cannot use the data folder " + missing + ": No such file or directory");
}

TEST_F(DataFolderLockTest, StaleTemporariesGoOnlyWhileTheLockIsHeld) {
    // A temporary is a data file's name, perhaps with a .damaged or .version-N ending, then a dot
    // and six letters or digits that are not all digits.
    const std::vector<std::string> temporaries = {"obSatDB.dat.Ab3xQ9", "obPrefs.dat.zzzzzz", "obLocDB.dat.a12345",
                                                  "obSatDB.dat.damaged.Qw12Er", "obPrefs.dat.version-6.XyZ987",
                                                  "obSources.txt.K0aB1c"};
    const std::vector<std::string> kept = {
        "obSatDB.dat",   "obSatDB.dat.damaged", "obSatDB.dat.damaged.123456",  // a numbered copy, not a temporary
        "obPrefs.dat.version-6", "obSatDB.dat.Ab3xQ",  // five characters
        "notes.txt.Ab3xQ9",  // not a data file's
        "obSatDB.dat.Ab3xQ9x"};
    for (const auto& name : temporaries) test::writeFile(services.folder() / name, {1});
    for (const auto& name : kept) test::writeFile(services.folder() / name, {2});
    // The name fits the pattern of a temporary, but a directory must stay.
    fs::create_directory(services.folder() / "obPassDB.dat.Folder");
    const std::vector<std::string> dataFiles = {"obPrefs.dat", "obLocDB.dat", "obSatDB.dat", "obPassDB.dat",
                                                "obSources.txt"};

    {
        const DataFolderLock holder(folder());
        const DataFolderLock other(folder());
        // Without the lock the call must remove nothing, since the files could belong to a save
        // the holder has under way.
        ASSERT_FALSE(other.held());
        EXPECT_TRUE(removeStaleTemporaries(other, dataFiles).empty());
        for (const auto& name : temporaries) EXPECT_TRUE(fs::exists(services.folder() / name)) << name;
    }

    const DataFolderLock lock(folder());
    ASSERT_TRUE(lock.held());
    std::vector<std::string> removed = removeStaleTemporaries(lock, dataFiles);
    // Directory order is unspecified, so both lists are sorted before they are compared.
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected = temporaries;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const auto& name : temporaries) EXPECT_FALSE(fs::exists(services.folder() / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(services.folder() / name)) << name;
    EXPECT_TRUE(fs::is_directory(services.folder() / "obPassDB.dat.Folder"));
}

}  // namespace
}  // namespace orbilo
