#pragma once
// Runs the built orbilo-cli or another program of the build (from
// ORBILO_BIN_DIR, or beside the test program) as a child process.
#include <gtest/gtest.h>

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
// orbilo-cli with its standard output going to outputPath (/dev/full, say);
// out stays empty.
CliResult runCliWritingTo(const std::vector<std::string>& args, const std::string& outputPath);
// orbilo-cli with SIGPIPE ignored, as some shells and services leave it,
// writing into a pipe that is closed after `bytes` bytes were read from it;
// out holds those bytes.
CliResult runCliIntoClosedPipe(const std::vector<std::string>& args, size_t bytes);

// A mistake in the arguments of command: status 2, nothing on standard
// output, a first line on standard error that names `named`, then either
// nothing (a file that cannot be read) or the command's synopsis, as its
// --help begins, and where to find the rest.
::testing::AssertionResult isArgumentError(const CliResult& r, const std::string& command, const std::string& named);

}  // namespace orbilo::test
