#pragma once
// Argument parsing shared by the subcommands, over the one command-line
// parser of engine/command_line.h: "--name value" or "--name=value", "--"
// before positional arguments that start with a dash. Every error is an
// ArgError whose text names the argument.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/command_line.h"
#include "engine/iso_time.h"

namespace orbilo::cli {

using ArgError = CommandLineError;
using OptionDef = OptionSpec;  // {name, takesValue, repeatable, alias}
using ParsedArgs = CommandLine;

// Throws ArgError on an unknown option, a missing value or a repeated single option.
ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<OptionDef>& specs);

// A subcommand's start: parses args by defs and a --help (or -h) flag, then
// hands the result to read, which takes out what the command needs. Returns
// the exit status when the command ends here: 0 after printing usage on
// standard output for --help, 2 after printing "orbilo-cli COMMAND: MESSAGE"
// and the synopsis on standard error for an ArgError from the parse or from
// read. Empty when the command goes on. usage starts with its synopsis, the
// lines up to the first blank one.
std::optional<int> parseCommandArgs(const char* command, const std::vector<std::string>& args,
                                    std::vector<OptionDef> defs, const char* usage,
                                    const std::function<void(const ParsedArgs&)>& read);

// The synopsis of a usage text: its lines before the first blank one.
std::string synopsis(const std::string& usage);

// The strict conversions of engine/command_line.h; name is the argument
// named in the error message.
inline double parseNumber(const std::string& text, const std::string& name) { return readNumber(text, name); }
inline double parseNumberInRange(const std::string& text, const std::string& name, double lo, double hi) {
    return readNumberInRange(text, name, lo, hi);
}
inline long parseInteger(const std::string& text, const std::string& name) { return readInteger(text, name); }
inline JulianDate parseIsoTime(const std::string& text, const std::string& name) { return readIsoTime(text, name); }

}  // namespace orbilo::cli
