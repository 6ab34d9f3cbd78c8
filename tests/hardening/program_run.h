#pragma once
// Runs one of the built programs ($ORBILO_BIN_DIR) as a child process and
// collects its exit status and output.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orbilo::test {

struct ProgramRun {
    bool exited = false;  // false: killed by a signal, or it could not start
    int status = -1;      // the exit status when it exited
    std::string out, err;
    bool signalled = false;  // the control's signal was sent
};

// The folder of the built programs; empty when the environment does not name it.
std::optional<std::filesystem::path> builtProgramFolder();

// Runs the program with the arguments and waits for it. With unprivileged
// set and this process running as root, the child first becomes the user
// nobody, so that file permissions hold for it.
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      bool unprivileged = false);

// More control over a run: variables taken out of the child's environment,
// and a signal sent once its standard error shows a text, or once it has held
// a file open for a moment (within 30 s; the child is killed when that never
// happens). With endWithinSeconds, a child that has not ended that long after
// the signal is killed (and counts as not exited).
struct RunControl {
    std::vector<std::string> unsetEnvironment;
    int signal = 0;
    std::string signalAfter;
    std::filesystem::path signalWhenOpen;
    int endWithinSeconds = 0;
};
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const RunControl& control);

// A program run in the background, for tests that work beside it while it
// runs; killed when still running at the end.
class RunningProgram {
public:
    RunningProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                   bool unprivileged = false, const std::vector<std::string>& unsetEnvironment = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return pid_ > 0; }
    int pid() const { return pid_; }
    bool ended();
    // False when it had ended.
    bool signal(int signal);
    // What it has written to standard error so far.
    std::string errorSoFar() const;
    // Whether one of its open files is path.
    bool hasOpen(const std::filesystem::path& path) const;
    // Waits until it ends (killed after timeoutSeconds unless 0) and collects
    // its run; once only.
    ProgramRun wait(int timeoutSeconds = 0);

private:
    int pid_ = -1;
    std::FILE* out_ = nullptr;
    std::FILE* err_ = nullptr;
};

// A new empty folder, mode 755, that every user can enter: in the temporary
// folder when all of its parents let others through, else in /tmp or
// /var/tmp. A checkout or a TMPDIR of mode 700 is no place for a program that
// runs as nobody. Empty when no such place exists; the caller removes it.
std::optional<std::filesystem::path> makeFolderOthersCanEnter();

// Copies the program and the data files beside it (pictures, help, sample
// elements) into folder; returns the copy's path.
std::filesystem::path copyProgramWithItsFiles(const std::filesystem::path& program,
                                              const std::filesystem::path& folder);

// For runs as another user, which must reach the program and its folders
// wherever the checkout lies: a folder every user can enter
// (makeFolderOthersCanEnter) with a copy of the program and its files in
// bin/. Removed at the end with all that was put in it, whatever its modes.
class SharedProgramFolder {
public:
    explicit SharedProgramFolder(const std::filesystem::path& program);
    ~SharedProgramFolder();
    SharedProgramFolder(const SharedProgramFolder&) = delete;
    SharedProgramFolder& operator=(const SharedProgramFolder&) = delete;

    // False when no such folder can be made here.
    bool made() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& program() const { return program_; }

private:
    std::filesystem::path folder_, program_;
};

// Exit status of a child that could not become an unprivileged user.
constexpr int kCannotDropPrivileges = 77;

// Lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace orbilo::test
