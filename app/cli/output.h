#pragma once
// Standard output of the tool, with every write checked. After the first
// write that fails (a full disk, a reader that went away) nothing more is
// written and the command stops early: outputFailed() tells its loops. The
// tool then ends with kOutputFailedStatus, saying why, except for a closed
// pipe (`| head`), after which it ends quietly.
#include <string_view>

namespace orbilo::cli {

constexpr int kOutputFailedStatus = 3;

// Writes the text unless an earlier write failed; false when the text was
// not written whole.
bool writeOutput(std::string_view text);

// Sends what was written on at once, for rows that are read as they come;
// false when that fails, which counts as a failed write.
bool flushOutput();

// Whether a write to standard output has failed. Safe to ask from any thread.
bool outputFailed();

// The end of a command: flushes standard output, and when a write failed
// (here or earlier, also through stdio calls of its own) says so on standard
// error as "orbilo-cli COMMAND: cannot write the output: REASON" (without
// COMMAND when it is empty) and returns
// kOutputFailedStatus; otherwise returns status.
int finishOutput(std::string_view command, int status);

}  // namespace orbilo::cli
