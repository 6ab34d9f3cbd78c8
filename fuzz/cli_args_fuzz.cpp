// The command-line tool's argument texts from outside: numbers and dates are
// either read into values inside their ranges or refused with an ArgError,
// a date read back from its own text is the same to the second, and option
// parsing of any argument list ends in a result or an ArgError.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/cli/args.h"
#include "fuzz/fuzz_failure.h"

using namespace orbilo;
using namespace orbilo::cli;

namespace {

const JulianDate kFirstDay = julianFromCalendar(1.0, 1, 1901);
const JulianDate kAfterLastDay = julianFromCalendar(1.0, 1, 2100);
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kLargestZone = 15.0 / 24.0;  // days; zones reach +-14:59

void numbers(const std::string& text) {
    try {
        if (!std::isfinite(parseNumber(text, "n"))) fuzz::fuzzFailure("args: a number that is not finite");
    } catch (const ArgError&) {
    }
    try {
        const double v = parseNumberInRange(text, "lat", -90.0, 90.0);
        if (!(v >= -90.0 && v <= 90.0)) fuzz::fuzzFailure("args: a number outside its range");
    } catch (const ArgError&) {
    }
    try {
        parseInteger(text, "count");
    } catch (const ArgError&) {
    }
}

void isoTime(const std::string& text) {
    JulianDate jd = 0.0;
    try {
        jd = parseIsoTime(text, "time");
    } catch (const ArgError&) {
        return;
    }
    if (!(jd >= kFirstDay - kLargestZone && jd < kAfterLastDay + kLargestZone))
        fuzz::fuzzFailure("args: a time outside 1901..2099 in its zone");
    if (jd < kFirstDay || jd > kAfterLastDay - kSecond) return;  // its UTC text lies outside those years
    const JulianDate back = parseIsoTime(formatIsoTime(jd), "time");
    if (std::fabs(back - jd) > 0.5 * kSecond + 1e-9) fuzz::fuzzFailure("args: a time does not read back from its text");
}

void options(const std::string& text) {
    std::vector<std::string> args;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        args.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::vector<OptionDef> specs = {{"from"}, {"to"}, {"step"}, {"sat", true, true}, {"help", false}};
    try {
        const ParsedArgs parsed = parseArgs(args, specs);
        for (const auto& [name, values] : parsed.values) {
            bool known = false;
            for (const auto& s : specs) known = known || s.name == name;
            if (!known || values.empty()) fuzz::fuzzFailure("args: an option that was not asked for");
        }
    } catch (const ArgError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    numbers(text);
    isoTime(text);
    options(text);
    return 0;
}
