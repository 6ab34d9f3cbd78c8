#pragma once
// The command lines of the program, its render command and the tool, read
// from one table of options, with one wording of every error.
//
// An option is "--name value" or "--name=value", or its one-letter alias
// "-o value"; a flag takes no value. "--" ends the options: every argument
// after it is positional, even one starting with a dash. A lone "-" is
// positional too. The value of an option is the next argument whatever it
// looks like, so "--lat -33.5" works.
//
// Errors are CommandLineError, worded as
//   unknown option --bogus          --lat needs a value
//   --scale given twice             --invert-ew takes no value
//   --lat is required               unexpected argument 'x'
//   --lat: '0x10' is not a number   --threads: '2.5' is not a whole number
//   --lat: '1e999' is out of range  --lat must lie between -90 and 90
//   --mode: 'some' is not one of all, visible
//   --at: 'tomorrow' is not an ISO 8601 UTC time
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/constants.h"
#include "engine/observer_frame.h"
#include "engine/time_base.h"

namespace orbilo {

struct CommandLineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string name;  // the long name, without the dashes
    bool takesValue = true;
    bool repeatable = false;
    char alias = '\0';  // the one-letter form, "-o"; none when '\0'
};

struct CommandLine {
    std::vector<std::string> positional;
    // By long name, in the order given; a flag holds one "" per use.
    std::map<std::string, std::vector<std::string>> values;

    bool has(const std::string& name) const { return values.count(name) != 0; }
    // The last value given, or none.
    std::optional<std::string> get(const std::string& name) const;
};

// Throws CommandLineError on an unknown option, a missing value, a value
// given to a flag, or a second use of an option that is not repeatable.
CommandLine parseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& options);

// The value of an option that must be given ("--name is required").
std::string requiredValue(const CommandLine& line, const std::string& name);

// Throws "unexpected argument 'x'" for the first positional argument past
// the first `allowed` ones.
void refuseExtraPositionals(const CommandLine& line, size_t allowed);

// The strict conversions every command line uses. `name` is the argument
// named in the message, e.g. "--lat". A number is a plain decimal number: an
// optional sign, digits with an optional point and fraction, an optional
// exponent (1.5e3); nothing before or after it, no hexadecimal, no inf or
// nan, "." as the decimal point in every locale.
double readNumber(const std::string& text, const std::string& name);
double readNumberInRange(const std::string& text, const std::string& name, double low, double high);
// An optional sign and decimal digits that fit a long.
long readInteger(const std::string& text, const std::string& name);
long readIntegerInRange(const std::string& text, const std::string& name, long low, long high);
// An ISO 8601 time as engine/iso_time.h reads it.
JulianDate readIsoTime(const std::string& text, const std::string& name);
// The index of text among names.
size_t readChoice(const std::string& text, const std::string& name, const std::vector<std::string>& names);

// The observer's place on a command line: --lat DEG (-90..90) and --lon DEG
// (-180..180, east positive) required, --alt M (kLowestAltitudeM to
// kHighestAltitudeM, default 0): from the shores of the lowest lakes to the
// edge of space.
constexpr double kLowestAltitudeM = -500.0;
constexpr double kHighestAltitudeM = 100000.0;

struct PlaceDegrees {
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;  // east positive
    double altitudeM = 0.0;

    GeoPoint geoPoint() const { return {latitudeDeg * kDegree, longitudeDeg * kDegree, altitudeM / 1000.0}; }
};

std::vector<OptionSpec> placeOptions();
PlaceDegrees readPlace(const CommandLine& line);

}  // namespace orbilo
