// orbilo-cli propagate: position and velocity of every satellite of an
// element file, as CSV.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "app/cli/element_input.h"
#include "app/cli/ordered_output.h"
#include "app/cli/output.h"
#include "app/cli/run_options.h"
#include "engine/csv_field.h"
#include "engine/element_file.h"
#include "engine/fixed_text.h"
#include "engine/sat_propagator.h"

namespace orbilo::cli {
namespace {

// Turns the satellites of an element file into CSV rows of position and velocity. The arguments
// become one list of times, the shard becomes a list of satellite indices, and writeUnitsInOrder
// then runs propagateRows once for each index. The threads share the satellites, times and indices
// without changing them, and a task records failure only in its own slot, so the exit status is
// put together after all of them are done. The header has to be written before the units start.
constexpr long kMaxTimes = 1000000;

const char* const kUsage =
    "Usage: orbilo-cli propagate FILE [--tsince START:STEP:END | --at TIME...]\n"
    "         [--threads N] [--shard K/N]\n"
    "\n"
    "Propagates every satellite of the element FILE (three-line or two-line\n"
    "element sets, or OMM in JSON, CSV or XML) and prints one CSV row per\n"
    "satellite and time, satellite after satellite in file order.\n"
    "\n"
    "  --tsince START:STEP:END  minutes from each satellite's epoch, negative\n"
    "                           allowed; STEP > 0, at most 1000000 times\n"
    "                           (default 0:360:1440)\n"
    "  --at TIME                one moment, UTC in ISO 8601 (2026-11-10T18:00:00Z or\n"
    "                           2026-11-10); may be repeated; replaces --tsince\n"
    "  --threads N              threads (default the number of processors; the output\n"
    "                           does not depend on it)\n"
    "  --shard K/N              only part K of N of the satellites (N up to 1000000),\n"
    "                           for runs on many machines, with a merge_key column:\n"
    "                           see 'orbilo-cli merge'\n"
    "\n"
    "CSV columns:\n"
    "  name,norad,tsince_min,x_km,y_km,z_km,vx_kms,vy_kms,vz_kms\n"
    "tsince in minutes from the element epoch; position (km) and velocity (km/s)\n"
    "inertial, true equator and mean equinox of date.\n"
    "\n"
    "Exit status: 0 when every group parsed and propagated; 1 when some group did\n"
    "not parse or some satellite has no position at some time (messages on\n"
    "standard error, everything else printed); 2 for bad arguments, or a FILE that\n"
    "cannot be read or holds no element set; 3 when the output cannot be written\n"
    "(it stops there).\n";

// The times asked for: minutes from each epoch, or UTC moments.
struct Times {
    // Decides the unit of values. Minutes mean a different moment for satellites with different
    // epochs; Julian dates mean the same moment for all.
    bool utc = false;
    std::vector<double> values;  // minutes, or Julian dates when utc
};

// Needs exactly two colons and gives START, START + STEP and so on up to END. END equal to START
// gives a single time.
std::vector<double> parseTsinceRange(const std::string& text) {
    const std::string name = "--tsince";
    const auto first = text.find(':');
    // Without a first colon the search must not go on: npos + 1 wraps to 0 and would start over.
    // Passing npos along lets the one test below catch both cases.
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
    // last is the index of the final time, so 999999 means exactly 1000000 times and passes. The
    // test is made on the double, before the cast to long, which a huge range would overflow.
    if (last >= kMaxTimes) throw ArgError(name + ": more than 1000000 times");
    std::vector<double> minutes;
    // Multiplying instead of adding keeps rounding errors from piling up. For 0:360:1440 last is
    // 4, which gives 0, 360, 720, 1080 and 1440.
    for (long i = 0; i <= static_cast<long>(last); ++i) minutes.push_back(start + static_cast<double>(i) * step);
    return minutes;
}

// With --at the range is not parsed at all. runPropagate reads values.front(), so the list
// returned must not be empty.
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

// Julian dates count days and a day has 1440 minutes: 360 minutes adds 0.25 to the epoch.
JulianDate timeOf(const Times& times, double value, const ElementSet& el) {
    return times.utc ? value : el.epochJd + value / 1440.0;
}

// Prints the rows of one satellite; false when some time had no position.
bool propagateRows(const Satellite& sat, const Times& times, bool mergeKey, size_t unit, UnitOutput& out) {
    // Each call builds its own propagator, so satellites handled on different threads share no
    // propagation state.
    SatPropagator satellite(sat.elements);
    // Name and number are the same in all rows of the satellite, so they are formatted once.
    std::string prefix = csvField(sat.name) + ",";
    appendInt(prefix, sat.elements.noradId);
    bool ok = true;
    for (const double value : times.values) {
        const JulianDate t = timeOf(times, value, sat.elements);
        // The reverse of timeOf for UTC moments, negative before the epoch. Minutes that were
        // asked for are printed as given, without the rounding of a trip through a Julian date.
        const double tsince = times.utc ? (value - sat.elements.epochJd) * 1440.0 : value;
        SatState s;
        const int status = satellite.propagate(t, s);
        // A time without a position costs only its own row: the message goes to the unit's output
        // and the loop carries on with the next time.
        if (status != kPropagateOk) {
            char line[256];
            std::snprintf(line, sizeof line, "orbilo-cli propagate: %s (%d): no position at tsince %.8f min: %s\n",
                          sat.name.c_str(), sat.elements.noradId, tsince, noPositionReason(status));
            out.errorLine(line);
            ok = false;
            continue;
        }
        std::string& row = out.text;
        row += prefix;
        // The order must match the header that runPropagate writes.
        for (const double v : {tsince, s.x, s.y, s.z, s.vx, s.vy, s.vz}) {
            row += ',';
            appendFixed(row, v, 8);
        }
        if (mergeKey) appendMergeKey(row, unit);
        row += '\n';
        // Stops this satellite early when the output takes no more. ok keeps its value, since this
        // is not a missing position.
        if (!out.flushIfLarge()) break;
    }
    return ok;
}

int runPropagate(const std::vector<std::string>& argv) {
    std::string path;
    Times times;
    unsigned threads = 1;
    Shard shard;
    std::vector<OptionDef> defs{{"tsince"}, {"at", true, true}};
    const auto more = runOptions(false);
    defs.insert(defs.end(), more.begin(), more.end());
    const auto done = parseCommandArgs("propagate", argv, defs, kUsage, [&](const ParsedArgs& args) {
        if (args.positional.empty()) throw ArgError("FILE: an element file is required");
        if (args.positional.size() > 1) throw ArgError("unexpected argument '" + args.positional[1] + "'");
        path = args.positional[0];
        times = parseTimes(args);
        threads = parseThreads(args);
        shard = parseShard(args);
    });
    // A value here means the command is over already, and it is the exit status.
    if (done) return *done;

    std::vector<Satellite> satellites;
    int status = readSatellites("propagate", path, satellites);
    // Only 2 ends the run. Another status is kept until the end, so the satellites that were read
    // still get their rows.
    if (status == 2) return 2;
    // Holds positions in the whole file, not in the shard. The merge key is made from them, so k,
    // which counts within the shard, must not be passed in their place.
    std::vector<size_t> units;
    for (size_t u = 0; u < satellites.size(); ++u)
        if (shard.takes(u)) units.push_back(u);
    for (const size_t u : units) {
        const ElementSet& el = satellites[u].elements;
        // Repeated --at options can come in any order, so the earliest and latest time are
        // searched for, not taken from the two ends.
        double first = timeOf(times, times.values.front(), el), last = first;
        for (const double v : times.values) {
            first = std::min(first, timeOf(times, v, el));
            last = std::max(last, timeOf(times, v, el));
        }
        warnAboutPredictionTimes("propagate", satellites[u], first, last);
    }

    writeOutput("name,norad,tsince_min,x_km,y_km,z_km,vx_kms,vy_kms,vz_kms");
    // The same flag makes propagateRows append the key, which keeps header and rows at the same
    // number of columns.
    writeOutput(shard.given ? ",merge_key\n" : "\n");
    // One char per unit, not vector<bool>: that packs its elements into shared bytes, and threads
    // setting neighbouring flags would race.
    std::vector<char> failed(units.size());
    writeUnitsInOrder(units.size(), threads, unitsPerTaskFor(times.values.size()), [&](size_t k, UnitOutput& out) {
        if (!propagateRows(satellites[units[k]], times, shard.given, units[k], out)) failed[k] = 1;
    });
    for (const char f : failed)
        if (f) status = 1;
    return status;
}

const RegisterCommand kRegister({"propagate", "position and velocity of the satellites of an element file (CSV)",
                                 runPropagate});

}  // namespace
}  // namespace orbilo::cli
