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

std::string readBack(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

bool dropPrivileges() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// True when every folder from the root down to path lets others through.
bool othersCanEnter(const std::filesystem::path& path) {
    std::filesystem::path walked;
    for (const auto& part : std::filesystem::absolute(path)) {
        walked /= part;
        struct stat info {};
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
        if (!std::filesystem::create_directory(folder, ec)) continue;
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

std::optional<std::filesystem::path> builtProgramFolder() {
    const char* folder = std::getenv("ORBILO_BIN_DIR");
    if (!folder || !*folder) return std::nullopt;
    return std::filesystem::path(folder);
}

namespace {
// What the child has written to file so far.
std::string contentsSoFar(std::FILE* file) {
    std::string text;
    char buffer[4096];
    off_t offset = 0;
    for (ssize_t n; (n = pread(fileno(file), buffer, sizeof buffer, offset)) > 0; offset += n) text.append(buffer, n);
    return text;
}

// Sends the control's signal once the text shows; true when it was sent.
bool signalWhenReady(pid_t child, std::FILE* err, const RunControl& control) {
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + seconds(30);
    while (steady_clock::now() < giveUp) {
        if (contentsSoFar(err).find(control.signalAfter) != std::string::npos) return kill(child, control.signal) == 0;
        siginfo_t info{};
        // Ended by itself: leave it to be reaped by the caller.
        if (waitid(P_PID, child, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child) return false;
        std::this_thread::sleep_for(milliseconds(20));
    }
    kill(child, SIGKILL);
    return false;
}

ProgramRun runProgramAs(const std::filesystem::path& program, const std::vector<std::string>& args, bool unprivileged,
                        const RunControl& control) {
    ProgramRun run;
    // Unnamed files rather than pipes: the child can write any amount to
    // both without waiting for the parent to read.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!out || !err) return run;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        if (unprivileged && !dropPrivileges()) _exit(kCannotDropPrivileges);
        for (const std::string& name : control.unsetEnvironment) unsetenv(name.c_str());
        std::vector<char*> argv;
        std::string name = program.string();
        argv.push_back(name.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(name.c_str(), argv.data());
        _exit(127);
    }
    if (child > 0 && control.signal != 0) run.signalled = signalWhenReady(child, err, control);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exited = true;
        run.status = WEXITSTATUS(status);
    }
    run.out = readBack(out);
    run.err = readBack(err);
    std::fclose(out);
    std::fclose(err);
    return run;
}
}  // namespace

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args, bool unprivileged) {
    RunControl control;
    return runProgramAs(program, args, unprivileged, control);
}

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const RunControl& control) {
    return runProgramAs(program, args, false, control);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace orbilo::test
