/*
 * Runs a program as a child process, optionally as an unprivileged user and with a signal sent on
 * a cue, and hands back its exit status and output. Both runProgram overloads go through
 * runProgramAs, which starts a RunningProgram, polls for the cue when a signal is wanted, and then
 * waits. The child's output goes to two temporary files that parent and child share, so it can be
 * searched during the run and read whole afterwards. The process id marks the state: positive from
 * the fork until wait() has reaped the child, which can happen once.
 */
#include "hardening/program_run.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace orbilo::test {

namespace {

constexpr uid_t kNobody = 65534;

// Moves the file position, which the child shares through its inherited descriptor, so this is for
// use after the child has ended.
std::string readBack(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

bool dropPrivileges() {
    if (geteuid() != 0) return true;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups or its group id.
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// True when every folder from the root down to path lets others through.
bool othersCanEnter(const std::filesystem::path& path) {
    std::filesystem::path walked;
    for (const auto& part : std::filesystem::absolute(path)) {
        walked /= part;
        struct stat info {};
        // The execute bit of a folder is the right to pass through it. For /var/tmp this tests /,
        // /var and /var/tmp in turn; a path that cannot be examined counts as closed.
        if (stat(walked.c_str(), &info) != 0 || !(info.st_mode & S_IXOTH)) return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> makeFolderOthersCanEnter() {
    std::error_code ec;
    std::vector<std::filesystem::path> candidates = {std::filesystem::temp_directory_path(ec), "/tmp", "/var/tmp"};
    std::random_device rd;
    for (const auto& base : candidates) {
        if (base.empty() || !othersCanEnter(base)) continue;
        const auto folder = base / ("orbilo-shared-" + std::to_string(rd()));
        // False also when the name is already taken, so a folder that is returned is new and holds
        // nothing of another run.
        if (!std::filesystem::create_directory(folder, ec)) continue;
        // The umask limits the mode at creation: under 077 the folder would start as 700 and shut
        // the other user out.
        chmod(folder.c_str(), 0755);
        return folder;
    }
    return std::nullopt;
}

std::filesystem::path copyProgramWithItsFiles(const std::filesystem::path& program,
                                              const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    chmod(folder.c_str(), 0755);
    for (const auto& entry : fs::directory_iterator(program.parent_path())) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".bmp" || ext == ".htm" || ext == ".tle")
            fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    const fs::path copy = folder / program.filename();
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    chmod(copy.c_str(), 0755);
    return copy;
}

SharedProgramFolder::SharedProgramFolder(const std::filesystem::path& program) {
    if (const auto folder = makeFolderOthersCanEnter()) {
        folder_ = *folder;
        program_ = copyProgramWithItsFiles(program, folder_ / "bin");
    }
}

// Each folder gets its owner's rights back before increment() descends into it, so nested
// read-only folders are reached too. The error codes keep a failed cleanup from throwing out of
// the destructor.
SharedProgramFolder::~SharedProgramFolder() {
    namespace fs = std::filesystem;
    if (folder_.empty()) return;
    std::error_code ec;
    // A folder a test made read-only cannot be emptied until it is writable again.
    for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
}

std::optional<std::filesystem::path> builtProgramFolder() {
    const char* folder = std::getenv("ORBILO_BIN_DIR");
    if (!folder || !*folder) return std::nullopt;
    return std::filesystem::path(folder);
}

namespace {
// What the child has written to file so far.
std::string contentsSoFar(std::FILE* file) {
    // Reads with pread at its own offset because the child writes through the same file position:
    // a rewind here would make its next output overwrite the earlier text.
    std::string text;
    char buffer[4096];
    off_t offset = 0;
    for (ssize_t n; (n = pread(fileno(file), buffer, sizeof buffer, offset)) > 0; offset += n) text.append(buffer, n);
    return text;
}

// Whether the control's cue has come: its text, or its file held open for
// 300 ms (a file opened only to see that it can be is not being read yet);
// openSince is when the file was first seen open, zero while it is not.
bool cueSeen(const RunningProgram& child, const RunControl& control, std::chrono::steady_clock::time_point& openSince) {
    using namespace std::chrono;
    // A file to watch takes precedence over the text. With neither set, the empty text is found at
    // once and the signal goes out on the first poll.
    if (control.signalWhenOpen.empty()) return child.errorSoFar().find(control.signalAfter) != std::string::npos;
    if (!child.hasOpen(control.signalWhenOpen)) {
        // Starts the count afresh, so two short openings do not add up to one long one.
        openSince = {};
        return false;
    }
    if (openSince == steady_clock::time_point{}) openSince = steady_clock::now();
    return steady_clock::now() - openSince >= milliseconds(300);
}

// Sends the control's signal once its cue shows; true when it was sent.
bool signalWhenReady(RunningProgram& child, const RunControl& control) {
    using namespace std::chrono;
    // The cue is polled every 20 ms. A child that ends first, or is killed at this limit, yields
    // false, and the caller then collects it without a timeout.
    const auto giveUp = steady_clock::now() + seconds(30);
    steady_clock::time_point openSince{};
    while (steady_clock::now() < giveUp) {
        if (cueSeen(child, control, openSince)) return child.signal(control.signal);
        if (child.ended()) return false;
        std::this_thread::sleep_for(milliseconds(20));
    }
    child.signal(SIGKILL);
    return false;
}

ProgramRun runProgramAs(const std::filesystem::path& program, const std::vector<std::string>& args, bool unprivileged,
                        const RunControl& control) {
    RunningProgram child(program, args, unprivileged, control.unsetEnvironment);
    bool signalled = false;
    if (child.started() && control.signal != 0) signalled = signalWhenReady(child, control);
    ProgramRun run = child.wait(signalled ? control.endWithinSeconds : 0);
    run.signalled = signalled;
    return run;
}
}  // namespace

RunningProgram::RunningProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                               bool unprivileged, const std::vector<std::string>& unsetEnvironment) {
    // Unnamed files rather than pipes: the child can write any amount to
    // both without waiting for the parent to read.
    out_ = std::tmpfile();
    err_ = std::tmpfile();
    // With pid_ still -1, started() is false and wait() returns a default run.
    if (!out_ || !err_) return;
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(fileno(out_), STDOUT_FILENO);
        dup2(fileno(err_), STDERR_FILENO);
        // The child leaves by _exit so that it does not run the exit handlers or flush the stdio
        // buffers copied from the parent.
        if (unprivileged && !dropPrivileges()) _exit(kCannotDropPrivileges);
        for (const std::string& name : unsetEnvironment) unsetenv(name.c_str());
        std::vector<char*> argv;
        std::string name = program.string();
        argv.push_back(name.data());
        // execv wants pointers to mutable characters, so the arguments are copied; the copies must
        // live until the call.
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(name.c_str(), argv.data());
        // Reached only when execv fails. The parent sees an ordinary exit with status 127, not a
        // child that failed to start.
        _exit(127);
    }
}

RunningProgram::~RunningProgram() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_) std::fclose(out_);
    if (err_) std::fclose(err_);
}

bool RunningProgram::ended() {
    // With WNOHANG, waitid also returns 0 while the child still runs; the zeroed si_pid then tells
    // the two cases apart.
    siginfo_t info{};
    // Leaves it to be reaped by wait().
    return pid_ <= 0 || (waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_);
}

// An ended but unreaped child would still accept a signal, hence the check first. It also keeps a
// pid_ of -1 from reaching kill, where it would address every process within reach.
bool RunningProgram::signal(int signal) { return !ended() && kill(pid_, signal) == 0; }

std::string RunningProgram::errorSoFar() const { return err_ ? contentsSoFar(err_) : std::string(); }

bool RunningProgram::hasOpen(const std::filesystem::path& path) const {
    std::error_code ec;
    // The links under /proc name resolved paths, so the wanted path is resolved before the
    // comparison.
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(path, ec);
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid_) + "/fd", ec), end; !ec && it != end;
         it.increment(ec)) {
        // Kept apart from ec: a descriptor closed between listing and reading must not end the
        // search.
        std::error_code link;
        if (std::filesystem::read_symlink(it->path(), link) == wanted) return true;
    }
    return false;
}

ProgramRun RunningProgram::wait(int timeoutSeconds) {
    using namespace std::chrono;
    ProgramRun run;
    if (pid_ <= 0) return run;
    const auto giveUp = steady_clock::now() + seconds(timeoutSeconds);
    while (timeoutSeconds > 0 && !ended() && steady_clock::now() < giveUp)
        std::this_thread::sleep_for(milliseconds(20));
    // With a timeout of 0 neither the polling nor this kill happens, and waitpid blocks until the
    // child ends by itself.
    if (timeoutSeconds > 0 && !ended()) kill(pid_, SIGKILL);
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) {
        run.exited = true;
        run.status = WEXITSTATUS(status);
    }
    // The system may reuse the id once the child is reaped, so the destructor must not signal it.
    pid_ = -1;
    run.out = readBack(out_);
    run.err = readBack(err_);
    return run;
}

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args, bool unprivileged) {
    RunControl control;
    return runProgramAs(program, args, unprivileged, control);
}

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const RunControl& control) {
    return runProgramAs(program, args, false, control);
}

// A final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b", and an empty text gives
// none.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace orbilo::test
