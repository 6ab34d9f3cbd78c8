// A save that cannot be done fails without a crash, leaves the old file as
// it was and says so in one line on standard error. Each save runs in a
// child process that has the obstacle in place:
// - a read-only data folder (as root, the child first becomes an
//   unprivileged user, since root writes anywhere);
// - a full disk: a file size limit makes writes past the first bytes fail,
//   as they do on a full disk, without needing a small file system;
// - a data folder whose path runs through a regular file.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

#include "engine/system_services.h"
#include "hardening/child_process.h"
#include "hardening/data_file_savers.h"
#include "store/file_io.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

using test::DataFileSaver;

enum class Obstacle { ReadOnlyFolder, FullDisk, FolderIsAFile };

constexpr rlim_t kDiskRoomBytes = 64;  // less than any of the files
constexpr uid_t kNobody = 65534;

void putObstacleInChild(Obstacle obstacle, const std::filesystem::path& folder) {
    switch (obstacle) {
        case Obstacle::ReadOnlyFolder:
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(test::kObstacleNotPossible);
            break;
        case Obstacle::FullDisk: {
            signal(SIGXFSZ, SIG_IGN);  // the write then fails with an error instead
            const rlimit limit{kDiskRoomBytes, kDiskRoomBytes};
            setrlimit(RLIMIT_FSIZE, &limit);
            break;
        }
        case Obstacle::FolderIsAFile: {
            static OsSystemServices services;  // lives until the child ends
            services.setDataFolder((folder / "not-a-folder").string());
            setSystemServices(&services);
            break;
        }
    }
}

// Makes the folder read-only for as long as it lives.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        chmod(folder_.c_str(), 0555);
    }
    ~ReadOnlyFolder() { chmod(folder_.c_str(), 0755); }

private:
    std::filesystem::path folder_;
};

class FailedSave : public testing::TestWithParam<std::tuple<DataFileSaver, Obstacle>> {
protected:
    test::FakeSystemServices services;
};

TEST_P(FailedSave, KeepsTheOldFileAndSaysSoOnce) {
    const auto& [saver, obstacle] = GetParam();
    const std::filesystem::path folder = services.folder();
    saver.save(0);
    const std::vector<uint8_t> old = test::readFile(dataFilePath(saver.fileName));
    if (obstacle == Obstacle::FolderIsAFile) test::writeFile(folder / "not-a-folder", {1, 2, 3});

    test::ChildRun result;
    {
        std::optional<ReadOnlyFolder> readOnly;
        if (obstacle == Obstacle::ReadOnlyFolder) readOnly.emplace(folder);
        result = test::runInChild([&] {
            putObstacleInChild(obstacle, folder);
            saver.save(1);
        });
    }
    if (result.exited && result.status == test::kObstacleNotPossible)
        GTEST_SKIP() << "running as root and cannot become an unprivileged user";

    ASSERT_TRUE(result.exited && result.status == 0) << "the save crashed or failed to finish; standard error: "
                                                      << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(saver.fileName), std::string::npos) << result.err;
    EXPECT_EQ(test::readFile(dataFilePath(saver.fileName)), old);
    EXPECT_EQ(saver.loadedEntries(), saver.entries[0]);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == saver.fileName || name == "not-a-folder") << "left behind: " << name;
    }
}

std::string obstacleName(Obstacle o) {
    switch (o) {
        case Obstacle::ReadOnlyFolder: return "ReadOnlyFolder";
        case Obstacle::FullDisk: return "FullDisk";
        case Obstacle::FolderIsAFile: return "FolderIsAFile";
    }
    return "";
}

void PrintTo(Obstacle o, std::ostream* out) { *out << obstacleName(o); }

INSTANTIATE_TEST_SUITE_P(DataFiles, FailedSave,
                         testing::Combine(testing::ValuesIn(test::dataFileSavers()),
                                          testing::Values(Obstacle::ReadOnlyFolder, Obstacle::FullDisk,
                                                          Obstacle::FolderIsAFile)),
                         [](const auto& info) {
                             return test::saverName(std::get<0>(info.param)) + "_" +
                                    obstacleName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace orbilo
