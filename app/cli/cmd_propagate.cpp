// orbilo-cli propagate: position and velocity of every satellite of a
// two-line element file, as CSV.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "app/cli/csv_field.h"
#include "app/cli/element_input.h"
#include "engine/element_file.h"
#include "engine/sat_propagator.h"

namespace orbilo::cli {
namespace {

constexpr long kMaxTimes = 1000000;

const char* const kUsage =
    "Usage: orbilo-cli propagate FILE [--tsince START:STEP:END] [--at TIME]...\n"
    "\n"
    "Propagates every satellite of an element file (three-line or two-line\n"
    "element sets, or OMM in JSON, CSV or XML) and prints one CSV row per\n"
    "satellite and time:\n"
    "  name,norad,tsince_min,x_km,y_km,z_km,vx_kms,vy_kms,vz_kms\n"
    "Position and velocity are inertial (true equator, mean equinox of date).\n"
    "\n"
    "  --tsince START:STEP:END  minutes from each satellite's epoch, negative\n"
    "                           allowed; STEP > 0, at most 1000000 times\n"
    "                           (default 0:360:1440)\n"
    "  --at TIME                one UTC moment in ISO 8601, e.g. 2026-11-10T12:00:00Z;\n"
    "                           may be repeated; replaces --tsince\n"
    "\n"
    "Exit status: 0 when every group parsed and propagated; 1 when some group did\n"
    "not parse or some satellite has no position at some time (messages on\n"
    "standard error, everything else printed); 2 for bad arguments or a file\n"
    "that cannot be read.\n";

// The times asked for: minutes from each epoch, or UTC moments.
struct Times {
    bool utc = false;
    std::vector<double> values;  // minutes, or Julian dates when utc
};

std::vector<double> parseTsinceRange(const std::string& text) {
    const std::string name = "--tsince";
    const auto first = text.find(':');
    const auto second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos || text.find(':', second + 1) != std::string::npos)
        throw ArgError(name + ": expected START:STEP:END, got '" + text + "'");
    const double start = parseNumber(text.substr(0, first), name);
    const double step = parseNumber(text.substr(first + 1, second - first - 1), name);
    const double end = parseNumber(text.substr(second + 1), name);
    if (step <= 0.0) throw ArgError(name + ": STEP must be greater than 0");
    if (end < start) throw ArgError(name + ": END must not be before START");
    // A little slack so that END itself is reached despite rounding.
    const double last = std::floor((end - start) / step + 1e-9);
    if (last >= kMaxTimes) throw ArgError(name + ": more than 1000000 times");
    std::vector<double> minutes;
    for (long i = 0; i <= static_cast<long>(last); ++i) minutes.push_back(start + static_cast<double>(i) * step);
    return minutes;
}

Times parseTimes(const ParsedArgs& args) {
    Times times;
    if (args.has("at")) {
        times.utc = true;
        for (const std::string& at : args.values.at("at")) times.values.push_back(parseIsoTime(at, "--at"));
        return times;
    }
    times.values = parseTsinceRange(args.get("tsince").value_or("0:360:1440"));
    return times;
}

// Prints the rows of one satellite; false when some time had no position.
bool printSatellite(const ElementGroup& group, const Times& times) {
    SatPropagator satellite(group.elements);
    const std::string name = csvField(group.name);
    bool ok = true;
    for (const double value : times.values) {
        const JulianDate t = times.utc ? value : group.elements.epochJd + value / 1440.0;
        const double tsince = times.utc ? (value - group.elements.epochJd) * 1440.0 : value;
        SatState s;
        const int status = satellite.propagate(t, s);
        if (status != kPropagateOk) {
            std::fprintf(stderr, "orbilo-cli: %s (%d): no position at tsince %.8f min: %s\n", group.name,
                         group.elements.noradId, tsince, noPositionReason(status));
            ok = false;
            continue;
        }
        std::printf("%s,%d,%.8f,%.8f,%.8f,%.8f,%.8f,%.8f,%.8f\n", name.c_str(), group.elements.noradId, tsince, s.x,
                    s.y, s.z, s.vx, s.vy, s.vz);
    }
    return ok;
}

int runPropagate(const std::vector<std::string>& argv) {
    std::string path;
    Times times;
    const auto done =
        parseCommandArgs("propagate", argv, {{"tsince"}, {"at", true, true}}, kUsage, [&](const ParsedArgs& args) {
            if (args.positional.empty()) throw ArgError("FILE: missing");
            if (args.positional.size() > 1) throw ArgError("unexpected argument '" + args.positional[1] + "'");
            path = args.positional[0];
            times = parseTimes(args);
        });
    if (done) return *done;

    return forEachSatellite("propagate", path, "name,norad,tsince_min,x_km,y_km,z_km,vx_kms,vy_kms,vz_kms",
                            [&](const ElementGroup& group) { return printSatellite(group, times); });
}

const RegisterCommand kRegister({"propagate", "position and velocity of the satellites of an element file (CSV)",
                                 runPropagate});

}  // namespace
}  // namespace orbilo::cli
