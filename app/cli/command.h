#pragma once
// Subcommands of orbilo-cli register themselves here, one file each.
#include <string>
#include <vector>

namespace orbilo::cli {

struct Command {
    const char* name;
    const char* summary;                              // one line for the tool's --help
    int (*run)(const std::vector<std::string>& args);  // args after the command name; returns exit status
};

std::vector<Command>& commandRegistry();

struct RegisterCommand {
    explicit RegisterCommand(Command c) { commandRegistry().push_back(c); }
};

}  // namespace orbilo::cli
