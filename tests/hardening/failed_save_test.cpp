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
#include "hardening/data_file_savers.h"
#include "store/file_io.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

using test::DataFileSaver;

enum class Obstacle { ReadOnlyFolder, FullDisk, FolderIsAFile };

constexpr int kCannotDropPrivileges = 77;
constexpr rlim_t kDiskRoomBytes = 64;  // less than any of the files
constexpr uid_t kNobody = 65534;

void putObstacleInChild(Obstacle obstacle, const std::filesystem::path& folder) {
    switch (obstacle) {
        case Obstacle::ReadOnlyFolder:
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(kCannotDropPrivileges);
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

struct ChildResult {
    int status = 0;
    std::string standardError;
};

// Saves content 1 in a child process with the obstacle in place.
ChildResult saveInChild(const DataFileSaver& saver, Obstacle obstacle, const std::filesystem::path& folder) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        putObstacleInChild(obstacle, folder);
        saver.save(1);
        _exit(0);
    }
    close(pipeFds[1]);
    ChildResult result;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.standardError.append(buffer, n);
    close(pipeFds[0]);
    waitpid(child, &result.status, 0);
    return result;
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

    ChildResult result;
    {
        std::optional<ReadOnlyFolder> readOnly;
        if (obstacle == Obstacle::ReadOnlyFolder) readOnly.emplace(folder);
        result = saveInChild(saver, obstacle, folder);
    }
    if (WIFEXITED(result.status) && WEXITSTATUS(result.status) == kCannotDropPrivileges)
        GTEST_SKIP() << "running as root and cannot become an unprivileged user";

    ASSERT_TRUE(WIFEXITED(result.status) && WEXITSTATUS(result.status) == 0)
        << "the save crashed or failed to finish; standard error: " << result.standardError;
    EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 1) << result.standardError;
    EXPECT_NE(result.standardError.find(saver.fileName), std::string::npos) << result.standardError;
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
