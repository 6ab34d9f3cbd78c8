#include "hardening/program_run.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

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

}  // namespace

std::optional<std::filesystem::path> builtProgramFolder() {
    const char* folder = std::getenv("ORBILO_BIN_DIR");
    if (!folder || !*folder) return std::nullopt;
    return std::filesystem::path(folder);
}

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args, bool unprivileged) {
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
        std::vector<char*> argv;
        std::string name = program.string();
        argv.push_back(name.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(name.c_str(), argv.data());
        _exit(127);
    }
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

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace orbilo::test
