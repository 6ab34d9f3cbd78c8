#include "store/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <set>

#include "engine/system_services.h"

namespace orbilo {

namespace fs = std::filesystem;

std::string joinPath(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }

std::string dataFilePath(const std::string& name) { return joinPath(systemServices().dataFolder(), name); }

std::string fileErrorText(int error) {
    switch (error) {
        case ENOSPC: return "the disk is full";
        case EDQUOT: return "the disk quota is used up";
        default: return std::strerror(error);
    }
}

namespace {

// Opens a file for reading only when it is a regular file. O_NONBLOCK keeps
// the open of a FIFO from waiting for a writer; it changes nothing for the
// reads of a regular file. -1 with errno set, or EINVAL for another kind.
int openRegularFile(const std::string& path, FileRead& result) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A path through a file that is no folder names nothing either.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        result.outcome = missing ? FileRead::Outcome::Missing : FileRead::Outcome::Failed;
        if (!missing) result.problem = fileErrorText(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.outcome = FileRead::Outcome::Failed;
        result.problem = "not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd, p, n);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

// Makes the rename itself durable, so that after a power cut the file is the
// new one. A folder that cannot be opened or synced changes nothing: the
// file is already complete under its name.
void syncFolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const char* folder = parent.empty() ? "." : parent.c_str();
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file a path leads to through any symbolic links, so that a save
// replaces the file and leaves the link.
std::string finalTarget(const std::string& path) {
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(p, ec)) break;
        const fs::path link = fs::read_symlink(p, ec);
        if (ec) break;
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return p.string();
}

constexpr size_t kTemporarySuffix = 6;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr char kLettersAndDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Creates "<target>.XXXXXX" with the mode given (the umask applies to it);
// the first character is a letter, so that the name cannot pass for a
// numbered copy. -1 with errno set when no name could be had.
int openTemporary(const std::string& target, mode_t mode, std::string& tmp) {
    static std::atomic<unsigned> calls{0};
    std::minstd_rand random(static_cast<unsigned>(::getpid()) * 7919u + calls++ * 104729u +
                            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = target + ".";
        tmp += kLetters[random() % (sizeof kLetters - 1)];
        for (size_t i = 1; i < kTemporarySuffix; ++i) tmp += kLettersAndDigits[random() % (sizeof kLettersAndDigits - 1)];
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Fills a temporary file beside target with fill (which returns false with
// errno set on failure), syncs it and renames it over target. A file that
// existed keeps its mode; the temporary is made for the owner alone until
// then, so the contents are never open to more readers than the old file
// was. Returns 0, or the errno of the first step that failed; the temporary
// is gone then.
int replaceFile(const std::string& target, const std::function<bool(int fd)>& fill, const mode_t* modeOfCopy = nullptr) {
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    const mode_t finalMode = modeOfCopy ? *modeOfCopy : old.st_mode & 07777;
    const bool setMode = replacing || modeOfCopy;
    std::string tmp;
    const int fd = openTemporary(target, setMode ? 0600 : 0666, tmp);
    if (fd < 0) return errno;
    // Each step's errno is taken before the next call can change it.
    int err = 0;
    bool ok = (!setMode || ::fchmod(fd, finalMode) == 0) && fill(fd) && ::fsync(fd) == 0;
    if (!ok) err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return err;
    }
    syncFolderOf(target);
    return 0;
}

std::mutex keptMutex;
std::set<std::string>& keptPaths() {
    static std::set<std::string> paths;
    return paths;
}

bool isKeptFromWriting(const std::string& path) {
    std::lock_guard lock(keptMutex);
    return keptPaths().count(path) != 0;
}

}  // namespace

FileRead readFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    FileRead result;
    const int fd = openRegularFile(path, result);
    if (fd < 0) return result;
    uint8_t buffer[65536];
    result.outcome = FileRead::Outcome::Read;
    while (out.size() < maxBytes) {
        const size_t want = std::min(sizeof buffer, maxBytes - out.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.outcome = FileRead::Outcome::Failed;
            result.problem = fileErrorText(errno);
            break;
        }
        if (got == 0) break;
        out.insert(out.end(), buffer, buffer + got);
    }
    ::close(fd);
    return result;
}

std::string replaceFileContents(const std::string& path, const uint8_t* bytes, size_t size) {
    if (isKeptFromWriting(path)) return "it could not be read, so it is left as it was";
    const int err = replaceFile(finalTarget(path), [&](int fd) { return writeAll(fd, bytes, size); });
    return err == 0 ? std::string() : fileErrorText(err);
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (isKeptFromWriting(path)) return false;  // said when it could not be read
    const std::string problem = replaceFileContents(path, bytes.data(), bytes.size());
    if (problem.empty()) return true;
    std::fprintf(stderr, "orbilo: cannot save %s: %s\n", path.c_str(), problem.c_str());
    return false;
}

std::string copyFileAtomically(const std::string& from, const std::string& to) {
    FileRead opened;
    const int in = openRegularFile(from, opened);
    if (in < 0) return opened.outcome == FileRead::Outcome::Missing ? "it is gone" : opened.problem;
    struct stat st {};
    ::fstat(in, &st);
    const mode_t mode = st.st_mode & 07777;
    const int err = replaceFile(
        to,
        [&](int out) {
            uint8_t buffer[65536];
            for (;;) {
                const ssize_t got = ::read(in, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) return false;
                if (got == 0) return true;
                if (!writeAll(out, buffer, static_cast<size_t>(got))) return false;
            }
        },
        &mode);
    ::close(in);
    if (err == 0) return {};
    return fileErrorText(err);
}

bool keepFromWriting(const std::string& path) {
    std::lock_guard lock(keptMutex);
    return keptPaths().insert(path).second;
}

bool isTemporaryNameOf(const std::string& name, const std::string& target) {
    if (name.size() != target.size() + 1 + kTemporarySuffix || name.compare(0, target.size(), target) != 0 ||
        name[target.size()] != '.')
        return false;
    const std::string suffix = name.substr(target.size() + 1);
    const auto isAlnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    return std::all_of(suffix.begin(), suffix.end(), isAlnum) && !std::all_of(suffix.begin(), suffix.end(), isDigit);
}

}  // namespace orbilo
