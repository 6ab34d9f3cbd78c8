/*
 * Holds the one command list, created on first use so that static registrations in other files can
 * fill it in any order.
 */
#include "app/cli/command.h"

namespace orbilo::cli {

std::vector<Command>& commandRegistry() {
    static std::vector<Command> commands;
    return commands;
}

}  // namespace orbilo::cli
