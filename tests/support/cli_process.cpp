/*
 * Runs a program as a child process, waits for its end and returns its exit status and output. The
 * public run functions differ in where standard output goes and share spawnAndWait for the start,
 * the wait and standard error. Captured text passes through temporary files named after the
 * program and the test's process id, so one test process must not run the same program twice at
 * once. isArgumentError judges such a result and itself runs the command's --help for comparison.
 */
#include "support/cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

extern char** environ;

namespace orbilo::test {

namespace {
// A file that cannot be opened gives an empty string, not an error.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ORBILO_BIN_DIR, or else the folder of this test program, which the build
// puts beside the programs.
std::string programPath(const std::string& program) {
    if (const char* binDir = std::getenv("ORBILO_BIN_DIR")) return std::string(binDir) + "/" + program;
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / program).string();
}
}  // namespace

CliResult runCli(const std::vector<std::string>& args) { return runProgram("orbilo-cli", args); }

namespace {

// Starts the program with standard input from /dev/null, standard output to
// outputFd (or, when it is -1, to outputPath) and standard error to a file;
// waits for it, calling whileRunning first.
CliResult spawnAndWait(const std::string& program, const std::vector<std::string>& args, const std::string& outputPath,
                       int outputFd, const std::function<void()>& whileRunning) {
    const std::string exe = programPath(program);
    const auto tmp = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(getpid());
    const auto errPath = tmp / (program + "-" + tag + ".err");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // argv holds pointers into exe and args, so both must stay unchanged until the spawn. The list
    // has to end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    CliResult r;
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        // This comes before the wait because a child blocked on a full pipe would not end until
        // somebody reads from the pipe or closes it.
        if (whileRunning) whileRunning();
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        // After a death by signal, status keeps its initial -1.
        if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
        r.err = slurp(errPath);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::filesystem::remove(errPath);
    return r;
}

}  // namespace

CliResult runProgram(const std::string& program, const std::vector<std::string>& args) {
    const auto outPath =
        std::filesystem::temp_directory_path() / (program + "-" + std::to_string(getpid()) + ".out");
    CliResult r = spawnAndWait(program, args, outPath.string(), -1, {});
    r.out = slurp(outPath);
    std::filesystem::remove(outPath);
    return r;
}

CliResult runCliWritingTo(const std::vector<std::string>& args, const std::string& outputPath) {
    return spawnAndWait("orbilo-cli", args, outputPath, -1, {});
}

CliResult runCliIntoClosedPipe(const std::vector<std::string>& args, size_t bytes) {
    int fds[2];
    // O_CLOEXEC keeps the child from inheriting these descriptors. The copy made on descriptor 1
    // does not carry the flag, so the child has the write end as standard output only.
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    // An ignored signal stays ignored across the start of a program.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    // The setting applies to the whole test process, so the old one is saved here and put back
    // after the run.
    sigaction(SIGPIPE, &ignore, &old);
    std::string read;
    CliResult r = spawnAndWait("orbilo-cli", args, {}, fds[1], [&] {
        // The child has its own copy by now. If this one stayed open, read would never report the
        // end of a child that writes too little.
        close(fds[1]);
        char buffer[4096];
        while (read.size() < bytes) {
            // The limit keeps the total from passing bytes: for 5000, a full first read of 4096
            // leaves at most 904 for the next.
            const ssize_t n = ::read(fds[0], buffer, std::min(sizeof buffer, bytes - read.size()));
            if (n <= 0) break;
            read.append(buffer, static_cast<size_t>(n));
        }
        // With the last read end closed, further writes by the child fail with EPIPE, as SIGPIPE
        // is ignored.
        close(fds[0]);
    });
    sigaction(SIGPIPE, &old, nullptr);
    r.out = read;
    return r;
}

::testing::AssertionResult isArgumentError(const CliResult& r, const std::string& command, const std::string& named) {
    if (r.status != 2) return ::testing::AssertionFailure() << "status " << r.status << ", stderr: " << r.err;
    if (!r.out.empty()) return ::testing::AssertionFailure() << "printed: " << r.out;
    const auto firstEnd = r.err.find('\n');
    if (firstEnd == std::string::npos) return ::testing::AssertionFailure() << "no error line: " << r.err;
    if (r.err.substr(0, firstEnd).find(named) == std::string::npos)
        return ::testing::AssertionFailure() << "the error line does not name " << named << ": " << r.err;
    const std::string rest = r.err.substr(firstEnd + 1);
    const std::string help = runCli({command, "--help"}).out;
    // The synopsis is the help up to its first blank line. The + 1 keeps the newline that ends it:
    // "Usage: x\n\nMore" gives "Usage: x\n".
    const std::string usage =
        help.substr(0, help.find("\n\n") + 1) + "Run 'orbilo-cli " + command + " --help' for the options.\n";
    if (!rest.empty() && rest != usage)
        return ::testing::AssertionFailure() << "after the error line, not the synopsis:\n" << rest;
    return ::testing::AssertionSuccess();
}

}  // namespace orbilo::test
