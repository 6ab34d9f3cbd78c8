#pragma once
// Argument parsing shared by the subcommands. Options take "--name value" or
// "--name=value". Every error is an ArgError whose text names the argument.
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

struct OptionSpec {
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
ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

// Strict conversions: the whole text must be the number; name is the argument
// named in the error message.
double parseNumber(const std::string& text, const std::string& name);
double parseNumberInRange(const std::string& text, const std::string& name, double lo, double hi);
long parseInteger(const std::string& text, const std::string& name);

// An ISO 8601 time as engine/iso_time.h reads it; name is the argument
// named in the error message.
JulianDate parseIsoTime(const std::string& text, const std::string& name);

}  // namespace orbilo::cli
