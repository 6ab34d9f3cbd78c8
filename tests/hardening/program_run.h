#pragma once
// Runs one of the built programs ($ORBILO_BIN_DIR) as a child process and
// collects its exit status and output.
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
// and a signal sent once its standard error shows a text (within 30 s; the
// child is killed when the text never comes).
struct RunControl {
    std::vector<std::string> unsetEnvironment;
    int signal = 0;
    std::string signalAfter;
};
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const RunControl& control);

// A new empty folder, mode 755, that every user can enter: in the temporary
// folder when all of its parents let others through, else in /tmp or
// /var/tmp. A checkout or a TMPDIR of mode 700 is no place for a program that
// runs as nobody. Empty when no such place exists; the caller removes it.
std::optional<std::filesystem::path> makeFolderOthersCanEnter();

// Copies the program and the data files beside it (pictures, help, sample
// elements) into folder; returns the copy's path.
std::filesystem::path copyProgramWithItsFiles(const std::filesystem::path& program,
                                              const std::filesystem::path& folder);

// Exit status of a child that could not become an unprivileged user.
constexpr int kCannotDropPrivileges = 77;

// Lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace orbilo::test
