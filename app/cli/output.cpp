/*
 * Funnels standard output through checked writes that share one failure flag. The first failure
 * sets it, later writes then return at once, and finishOutput turns it into the exit status.
 */
#include "app/cli/output.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "store/file_io.h"

namespace orbilo::cli {

namespace {

std::atomic<bool> failed{false};
int failure = 0;  // errno of the first failed write; 0 when it is not known

void noteFailure(int error) {
    // The exchange lets only the first caller through, so a later error cannot replace the first
    // reason.
    if (failed.exchange(true)) return;
    failure = error;
}

}  // namespace

bool writeOutput(std::string_view text) {
    if (failed) return false;
    // Cleared first, so that a stale errno is not taken for the cause of this failure.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size()) return true;
    noteFailure(errno);
    return false;
}

bool flushOutput() {
    if (failed) return false;
    errno = 0;
    if (std::fflush(stdout) == 0) return true;
    noteFailure(errno);
    return false;
}

bool outputFailed() { return failed; }

int finishOutput(std::string_view command, int status) {
    errno = 0;
    // ferror also catches failed writes made by direct stdio calls, such as printf in main.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) noteFailure(errno);
    if (!failed) return status;
    if (failure != EPIPE) {
        const std::string reason = failure != 0 ? fileErrorText(failure) : "the write failed";
        const std::string who = command.empty() ? "orbilo-cli" : "orbilo-cli " + std::string(command);
        std::fprintf(stderr, "%s: cannot write the output: %s\n", who.c_str(), reason.c_str());
    }
    return kOutputFailedStatus;
}

}  // namespace orbilo::cli
