/*
 * Takes an exclusive flock on the data folder and, while it is held, clears out temporary files
 * left by interrupted saves. The constructor opens the folder and tries the lock once; on failure
 * it leaves held_ false and a reason in problem_, naming the holder found through /proc where it
 * can. The descriptor stays open for the object's life, because closing it gives up the lock.
 * removeStaleTemporaries therefore needs a lock object that is still alive, and does nothing
 * unless it is held.
 */
#include "store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/file_io.h"

namespace orbilo {

namespace {

namespace fs = std::filesystem;

// The process holding an flock on the file fd stands for, from the kernel's
// list of locks: "1: FLOCK  ADVISORY  WRITE 4711 08:01:1234 0 EOF", where
// the device's numbers are hexadecimal. 0 when it cannot be told.
long flockHolder(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return 0;
    char wanted[64];
    // Built in the form of the list's sixth field so the two compare as text: device 8, 1 with
    // inode 1234 gives "08:01:1234". The device numbers are hexadecimal, the inode decimal.
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%lu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long>(st.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string id, kind, advisory, access, pid, file;
        fields >> id >> kind;
        // Reading the kind again only uses up the field. The else keeps a waiter's line from being
        // compared, so its process is not reported as the holder.
        if (kind == "->") fields >> kind;  // a waiter, not a holder
        else if (kind == "FLOCK" && fields >> advisory >> access >> pid >> file && file == wanted)
            return std::strtol(pid.c_str(), nullptr, 10);
    }
    return 0;
}

std::string processName(long pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

std::string holderText(long pid) {
    if (pid <= 0) return "another program";
    const std::string name = processName(pid);
    return (name.empty() ? "a program" : name) + " (process " + std::to_string(pid) + ")";
}

// Whether name is a data file's or a kept copy's, of those named.
bool isDataFileOrCopy(const std::string& name, const std::vector<std::string>& dataFiles) {
    for (const std::string& file : dataFiles) {
        if (name == file) return true;
        if (name.compare(0, file.size(), file) != 0) continue;
        // What follows the data file's name has to start with a copy's suffix, so "x.damaged.2"
        // belongs to "x", but "x.old" does not.
        const std::string rest = name.substr(file.size());
        if (rest.rfind(".damaged", 0) == 0 || rest.rfind(".version-", 0) == 0) return true;
    }
    return false;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) : folder_(folder) {
    // O_DIRECTORY makes the open fail on a plain file. O_CLOEXEC keeps a program started from here
    // from inheriting the descriptor, which would hold the lock after this process has ended.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        problem_ = "cannot use the data folder " + folder + ": " + fileErrorText(errno);
        return;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // A signal can interrupt the call without deciding anything about the lock, so it is tried
        // again.
        if (errno == EINTR) continue;
        problem_ = errno == EWOULDBLOCK ? "the data folder " + folder + " is in use by " + holderText(flockHolder(fd_))
                                        : "cannot lock the data folder " + folder + ": " + fileErrorText(errno);
        return;
    }
    held_ = true;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

std::vector<std::string> removeStaleTemporaries(const DataFolderLock& lock, const std::vector<std::string>& dataFiles) {
    std::vector<std::string> removed;
    if (!lock.held()) return removed;
    std::error_code ec;
    // increment(ec) reports an error in ec where ++ would throw; the sweep then ends with what it
    // has removed so far.
    for (fs::directory_iterator it(lock.folder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t dot = name.rfind('.');
        // The name is split at its last dot. The part before it must be a data file or a kept
        // copy, so temporaries of other files in the folder stay.
        if (dot == std::string::npos || !isTemporaryNameOf(name, name.substr(0, dot)) ||
            !isDataFileOrCopy(name.substr(0, dot), dataFiles))
            continue;
        std::error_code kind;
        // is_regular_file follows links, so a link to a regular file has to be ruled out
        // separately.
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        if (fs::remove(it->path(), kind)) removed.push_back(name);
    }
    return removed;
}

}  // namespace orbilo
