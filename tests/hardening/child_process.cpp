/*
 * Forks a child to run a test body and collects its output through two pipes, and gives such a
 * child the means to restrict itself. The parent reads both pipes until they close or the time is
 * up, and only then reaps the child. The two helpers change the calling process for good, so they
 * belong inside the body passed to runInChild.
 */
#include "hardening/child_process.h"

#include <linux/capability.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace orbilo::test {

ChildRun runInChild(const std::function<void()>& body, int timeoutSeconds) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    // Text still buffered here would be copied by fork and appear again in the child's captured
    // output.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
        body();
        // _exit doesn't flush stdio, so this must come first. A body that calls _exit itself has
        // to flush what it printed.
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(0);
    }
    ::close(out[1]);
    ::close(err[1]);
    // With the parent's write ends closed, a read returns 0 once the child's ends are gone;
    // otherwise the loop would run to the deadline.
    ChildRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        // A timeout or an interrupted wait goes back to the top, where the time left is computed
        // anew, so the limit holds for the whole run.
        if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<size_t>(n));
            } else {
                // poll ignores negative descriptors, so the other pipe can still be waited for
                // alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exited = !run.timedOut && WIFEXITED(status);
    if (run.exited) run.status = WEXITSTATUS(status);
    return run;
}

bool giveUpFileAccessOverride() {
    if (::geteuid() != 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        // Clears the bit in both sets, so the child can't raise the capability again; the sets
        // read by capget keep its others.
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

namespace {
bool writeText(const char* path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    // Closing sends the buffered text to the kernel, so a refused write shows only after it.
    file.close();
    return static_cast<bool>(file);
}
}  // namespace

bool mountSmallFileSystem(const std::filesystem::path& folder, size_t bytes) {
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        // A user of its own, root inside, may mount in a namespace of its own.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // An unprivileged process may write gid_map only after setgroups is denied. The maps turn
        // the ids read before unshare into 0 inside, for example "0 1000 1".
        if (!writeText("/proc/self/setgroups", "deny") ||
            !writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Mounts made here stay here.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

}  // namespace orbilo::test
