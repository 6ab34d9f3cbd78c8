#pragma once
// Runs the built orbilo-cli or another program of the build (from
// ORBILO_BIN_DIR, or beside the test program) as a child process.
#include <string>
#include <vector>

namespace orbilo::test {

struct CliResult {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out;
    std::string err;
};

CliResult runCli(const std::vector<std::string>& args);
// Any program of the build's bin folder, e.g. "orbilo".
CliResult runProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace orbilo::test
