#pragma once
// One program at a time writes a data folder: the one holding its lock. The
// lock is an flock on the folder itself, so it needs no file in it and works
// in a read-only folder too; it ends with the process that holds it,
// however that ends.
#include <string>
#include <vector>

namespace orbilo {

class DataFolderLock {
public:
    // Takes the lock on the folder when no other holder has it; never waits.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return held_; }
    const std::string& folder() const { return folder_; }
    // When not held, why: "the data folder F is in use by orbilo (process
    // 4711)", naming the holder when the system tells who it is.
    const std::string& problem() const { return problem_; }

private:
    std::string folder_;
    std::string problem_;
    int fd_ = -1;
    bool held_ = false;
};

// Removes the temporary files that interrupted saves left in the locked
// folder: those of the data files named (and of the copies kept of them,
// "<name>.damaged", "<name>.version-N"). Only the lock's holder may, as
// otherwise another program's save could be under way. Returns the names
// removed; nothing when the lock is not held.
std::vector<std::string> removeStaleTemporaries(const DataFolderLock& lock, const std::vector<std::string>& dataFiles);

}  // namespace orbilo
