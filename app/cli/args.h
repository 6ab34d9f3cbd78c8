#pragma once
// Argument parsing shared by the subcommands. Options take "--name value" or
// "--name=value". Every error is an ArgError whose text names the argument.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/iso_time.h"

namespace orbilo::cli {

struct ArgError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OptionDef {
    std::string name;       // without the dashes
    bool takesValue = true;
    bool repeatable = false;
};

struct ParsedArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::vector<std::string>> values;  // flags map to {""}

    bool has(const std::string& name) const { return values.count(name) != 0; }
    // The last value given, or empty.
    std::optional<std::string> get(const std::string& name) const;
};

// Throws ArgError on an unknown option, a missing value or a repeated single option.
ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<OptionDef>& specs);

// A subcommand's start: parses args by defs and a --help flag, then hands the
// result to read, which takes out what the command needs. Returns the exit
// status when the command ends here: 0 after printing usage for --help, 2
// after printing "orbilo-cli COMMAND: MESSAGE" for an ArgError from the
// parse or from read. Empty when the command goes on.
std::optional<int> parseCommandArgs(const char* command, const std::vector<std::string>& args,
                                    std::vector<OptionDef> defs, const char* usage,
                                    const std::function<void(const ParsedArgs&)>& read);

// Strict conversions: the whole text must be the number; name is the argument
// named in the error message.
double parseNumber(const std::string& text, const std::string& name);
double parseNumberInRange(const std::string& text, const std::string& name, double lo, double hi);
long parseInteger(const std::string& text, const std::string& name);

// An ISO 8601 time as engine/iso_time.h reads it; name is the argument
// named in the error message.
JulianDate parseIsoTime(const std::string& text, const std::string& name);

}  // namespace orbilo::cli
