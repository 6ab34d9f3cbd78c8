#pragma once
// Code run in a forked child process, for tests that put obstacles in place
// which must not touch the test program itself (limits, lost privileges, a
// file system of its own), or whose code might hang.
#include <filesystem>
#include <functional>
#include <string>

namespace orbilo::test {

struct ChildRun {
    bool exited = false;    // false: killed by a signal, or by the time limit
    bool timedOut = false;
    int status = -1;        // the exit status when it exited
    std::string out, err;   // its standard output and standard error
};

// Runs body in a child, which ends with status 0 when body returns (body may
// end it earlier with _exit). The child is killed after timeoutSeconds.
ChildRun runInChild(const std::function<void()>& body, int timeoutSeconds = 30);

// Exit status of a child that could not set up its obstacle.
constexpr int kObstacleNotPossible = 77;

// In a child: a root process gives up its power to read and write files
// whatever their mode, so that permission bits stop it as they stop others.
// False when the system refuses.
bool giveUpFileAccessOverride();

// In a child: a file system of its own of `bytes` (in whole pages) mounted
// on folder, seen by this process alone. False when mounts are not allowed
// here.
bool mountSmallFileSystem(const std::filesystem::path& folder, size_t bytes);

}  // namespace orbilo::test
