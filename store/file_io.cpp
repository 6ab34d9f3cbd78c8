#include "store/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/system_services.h"

namespace orbilo {

std::string joinPath(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

std::string dataFilePath(const std::string& name) { return joinPath(systemServices().dataFolder(), name); }

bool readFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t buffer[65536];
    bool ok = true;
    while (out.size() < maxBytes) {
        const size_t want = std::min(sizeof buffer, maxBytes - out.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;  // a directory lands here too
            break;
        }
        if (got == 0) break;
        out.insert(out.end(), buffer, buffer + got);
    }
    ::close(fd);
    return ok;
}

namespace {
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
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const char* folder = parent.empty() ? "." : parent.c_str();
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string tmp = path + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        std::fprintf(stderr, "orbilo: cannot save %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    // The message names the first step that failed, so each step's errno is
    // taken before the next call can change it.
    int err = 0;
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    if (!ok) err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) {
        if (::rename(tmp.c_str(), path.c_str()) == 0) {
            syncFolderOf(path);
            return true;
        }
        err = errno;
    }
    std::fprintf(stderr, "orbilo: cannot save %s: %s\n", path.c_str(), std::strerror(err));
    ::unlink(tmp.c_str());
    return false;
}

}  // namespace orbilo
