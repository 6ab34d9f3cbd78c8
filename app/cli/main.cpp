// orbilo-cli: the engine's calculations from the command line.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli/command.h"
#include "app/cli/output.h"
#include "engine/time_text.h"
#include "engine/version.h"

namespace {
void printUsage(FILE* out) {
    std::fprintf(out, "Usage: orbilo-cli COMMAND [ARGS]\n\nCommands:\n");
    // Names are padded to 13 characters to line up the summaries; "transmitters" takes 12.
    for (const auto& c : orbilo::cli::commandRegistry()) std::fprintf(out, "  %-13s %s\n", c.name, c.summary);
    std::fprintf(out, "\nRun 'orbilo-cli COMMAND --help' for the arguments of a command,\n"
                      "'orbilo-cli --version' for the version and build.\n");
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(stdout);
        // Flushing through finishOutput lets help that could not be written end with status 3
        // instead of 0.
        return orbilo::cli::finishOutput("", 0);
    }
    if (name == "--version") {
        std::printf("orbilo-cli %s (Bld:%s)\n", orbilo::kProgramVersion, orbilo::buildId().c_str());
        return orbilo::cli::finishOutput("", 0);
    }
    for (const auto& c : orbilo::cli::commandRegistry()) {
        // The command gets only what follows its name, as argv + 2 skips the program and the
        // command. finishOutput runs after it, so an output failure overrides the command's own
        // status.
        if (name == c.name) return orbilo::cli::finishOutput(c.name, c.run(std::vector<std::string>(argv + 2, argv + argc)));
    }
    std::fprintf(stderr, "orbilo-cli: unknown command '%s'\n", name.c_str());
    printUsage(stderr);
    return 2;
}
