// orbilo-cli look: look angles, sunlight and sub-point of every satellite of
// an element file, seen from one place (or from each of many) over a span of time.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "app/cli/element_input.h"
#include "app/cli/location_args.h"
#include "app/cli/ordered_output.h"
#include "app/cli/output.h"
#include "app/cli/run_options.h"
#include "engine/constants.h"
#include "engine/csv_field.h"
#include "engine/doppler.h"
#include "engine/fixed_text.h"
#include "engine/iso_time.h"
#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/sun.h"

namespace orbilo::cli {
namespace {

const char* const kUsage =
    "Usage: orbilo-cli look FILE (--lat DEG --lon DEG [--alt M] | --observers STATIONS)\n"
    "         (--at TIME | --from TIME --to TIME [--step SECONDS]) [--freq MHZ]\n"
    "         [--threads N] [--shard K/N]\n"
    "\n"
    "Prints one CSV row per satellite of the element FILE and per time, satellite\n"
    "after satellite in file order.\n"
    "\n"
    "  --lat DEG, --lon DEG   the observer, degrees north and east (-90..90, -180..180)\n"
    "  --alt M                the observer's height in metres (-500..100000, default 0)\n"
    "  --observers STATIONS   a CSV file of observers, one a line: name,lat_deg,lon_deg,alt_m\n"
    "                         (a first line name,... is a header); each observer's rows\n"
    "                         follow the previous one's, with an observer column first\n"
    "  --at TIME              one moment, UTC in ISO 8601 (2026-11-10T18:00:00Z or 2026-11-10)\n"
    "  --from TIME, --to TIME a span, UTC in ISO 8601; rows every --step seconds from\n"
    "                         --from, --to included when it falls on a step\n"
    "  --step SECONDS         more than 0 (default 60); at most 10000000 rows a satellite\n"
    "  --freq MHZ             a transmitter's frequency on the satellite, in MHz: adds the\n"
    "                         column doppler_mhz, the frequency received, f*(1 - range_rate/c)\n"
    "  --threads N            threads (default the number of processors; the output does\n"
    "                         not depend on it)\n"
    "  --shard K/N            only part K of N of the work (N up to 1000000), for runs on\n"
    "                         many machines, with a merge_key column: see 'orbilo-cli merge'\n"
    "\n"
    "CSV columns:\n"
    "  name,norad,time_utc,jd,elevation_deg,azimuth_deg,range_km,range_rate_kms,sunlit,\n"
    "  sub_lat_deg,sub_lon_deg,sub_alt_km\n"
    "elevation refracted, azimuth from north through east, range rate positive when\n"
    "receding, sunlit 1 or 0, sub-satellite point with longitude east -180..180.\n"
    "\n"
    "Exit status: 0 when every group parsed and propagated; 1 when some group did\n"
    "not parse or some satellite has no position at some time (messages on\n"
    "standard error, everything else printed); 2 for bad arguments, or a FILE that\n"
    "cannot be read or holds no element set; 3 when the output cannot be written\n"
    "(it stops there).\n";

// Kept as a double so that it can be compared with the step count before that is converted to an
// integer.
constexpr double kMaxSteps = 1e7;  // time steps per satellite

// The checked command line. Row i of a satellite stands at from + i * stepDays for i below steps;
// to serves only to count the steps and to warn about prediction times.
struct LookOptions {
    std::string file;
    std::vector<Observer> observers;
    bool manyObservers = false;
    JulianDate from = 0.0, to = 0.0;
    double stepDays = 60.0 / 86400.0;
    long steps = 0;  // rows per satellite, from included, to included when it falls on a step
    bool doppler = false;
    double freqMhz = 0.0;
    unsigned threads = 1;
    Shard shard;
};

// Runs as the read callback of parseCommandArgs, so each ArgError thrown here ends the command
// with status 2 and the synopsis. The first problem met is the one reported.
LookOptions parseLookOptions(const ParsedArgs& args) {
    LookOptions o;
    if (args.positional.empty()) throw ArgError("FILE: an element file is required");
    if (args.positional.size() > 1) throw ArgError("unexpected argument '" + args.positional[1] + "'");
    o.file = args.positional.front();
    o.observers = parseObservers(args);
    o.manyObservers = manyObservers(args);
    if (const auto at = args.get("at")) {
        if (args.has("from") || args.has("to") || args.has("step"))
            throw ArgError("--at: give either --at or --from and --to");
        // Equal ends make the span 0, so the step count below comes to floor(0 + 1e-6) + 1 = 1
        // row.
        o.from = o.to = parseIsoTime(*at, "--at");
    } else {
        o.from = parseIsoTime(requiredOption(args, "from"), "--from");
        o.to = parseIsoTime(requiredOption(args, "to"), "--to");
    }
    // With --at both ends are equal and this cannot fire, so both texts exist whenever they are
    // dereferenced for the message.
    if (o.from > o.to) throw ArgError("--from: " + *args.get("from") + " is after --to " + *args.get("to"));
    if (const auto step = args.get("step")) {
        const double seconds = parseNumber(*step, "--step");
        if (seconds <= 0.0) throw ArgError("--step: must be more than 0 seconds, not " + *step);
        o.stepDays = seconds / 86400.0;
    }
    // A whole number of steps, with a little room so that a 'to' that is a
    // multiple of the step away from 'from' is not lost to rounding.
    const double steps = std::floor((o.to - o.from) / o.stepDays + 1e-6) + 1.0;
    // One hour at the default 60 seconds gives floor(60.000001) + 1 = 61 rows, both ends included;
    // 200 seconds at a step of 90 gives floor(2.22) + 1 = 3 rows, at 0, 90 and 180. The limit is
    // tested on the double because converting a value too large for long would be undefined.
    if (steps > kMaxSteps) throw ArgError("--step: too small for the span, more than 10000000 rows per satellite");
    o.steps = static_cast<long>(steps);
    if (const auto f = args.get("freq")) {
        o.freqMhz = parseNumber(*f, "--freq");
        if (o.freqMhz <= 0.0) throw ArgError("--freq: must be more than 0 MHz, not " + *f);
        o.doppler = true;
    }
    o.threads = parseThreads(args);
    o.shard = parseShard(args);
    return o;
}

// The column order must match the order in which lookRows appends its fields. The observer column
// goes first and merge_key last, since the merge command looks for the key at the end of the
// header and of each row.
std::string header(const LookOptions& o) {
    std::string h = o.manyObservers ? "observer," : "";
    h += "name,norad,time_utc,jd,elevation_deg,azimuth_deg,range_km,range_rate_kms,sunlit,sub_lat_deg,"
         "sub_lon_deg,sub_alt_km";
    if (o.doppler) h += ",doppler_mhz";
    if (o.shard.given) h += ",merge_key";
    return h + "\n";
}

// What every satellite shares at each time: the Sun and the observer's
// frames, worked out once when the table stays small, else at each row.
class TimeTable {
public:
    // The limit is applied twice: to the number of times, then to times multiplied by observers. A
    // day at 60 seconds has 1441 times: with 100 observers that is 144100 frames and all are kept;
    // with 200 it is 288200, so the Sun and the time texts are kept but the frames are worked out
    // at each row.
    static constexpr size_t kMaxEntries = 250000;

    // All tables are filled here and only read afterwards through const methods, so the threads
    // that produce rows can share one table without locking.
    explicit TimeTable(const LookOptions& o) : options_(o) {
        // The Sun and the time texts depend on the time alone, the frames on
        // the observers too: each table is kept while it stays small.
        if (static_cast<size_t>(o.steps) > kMaxEntries) return;
        for (long i = 0; i < o.steps; ++i) {
            suns_.push_back(sunPosition(timeAt(i)));
            std::string text;
            appendTimeFields(text, timeAt(i));
            timeTexts_.push_back(std::move(text));
        }
        if (static_cast<size_t>(o.steps) * o.observers.size() > kMaxEntries) return;
        // Indexed by observer first, then by time, as frame() reads it.
        frames_.resize(o.observers.size());
        for (size_t k = 0; k < o.observers.size(); ++k)
            for (long i = 0; i < o.steps; ++i) frames_[k].push_back(computeFrame(k, i));
    }
    // Multiplied out from the start instead of adding the step again and again, so rounding errors
    // do not build up over millions of rows.
    JulianDate timeAt(long i) const { return options_.from + i * options_.stepDays; }
    // The columns time_utc and jd.
    void appendTime(std::string& out, long i) const {
        // An empty table means it was not kept. That is unambiguous because there is at least one
        // step, so a kept table has at least one entry.
        if (timeTexts_.empty())
            appendTimeFields(out, timeAt(i));
        else
            out += timeTexts_[i];
    }
    Vec3 sun(long i) const { return suns_.empty() ? sunPosition(timeAt(i)) : suns_[i]; }
    // Either branch gives the same frame, as the table was filled by computeFrame too; the size
    // limit changes the speed and the memory used, not the output.
    ObserverFrame frame(size_t observer, long i) const {
        return frames_.empty() ? computeFrame(observer, i) : frames_[observer][i];
    }

private:
    static void appendTimeFields(std::string& out, JulianDate t) {
        appendIsoTime(out, t);
        out += ',';
        // Six decimals of a day are steps of 0.0864 seconds.
        appendFixed(out, t, 6);
    }
    ObserverFrame computeFrame(size_t observer, long i) const {
        ObserverFrame frame;
        // The place has to be set first: observerEci is given only the frame and the time, so it
        // can learn the place from nowhere else.
        frame.place = options_.observers[observer].where.place;
        observerEci(frame, timeAt(i));
        return frame;
    }

    // Held by reference: the options must outlive the table and stay unchanged once it is built,
    // or the kept entries would no longer agree with timeAt().
    const LookOptions& options_;
    std::vector<Vec3> suns_;
    std::vector<std::string> timeTexts_;
    std::vector<std::vector<ObserverFrame>> frames_;
};

// The rows of one satellite from one observer; false when some time had no position.
bool lookRows(SatPropagator satellite, const Satellite& sat, const TimeTable& table, size_t observerIndex,
              const LookOptions& o, size_t unit, UnitOutput& out) {
    const Observer& observer = o.observers[observerIndex];
    // The leading columns are the same at every time, so they are built once and copied into each
    // row. The names go through csvField because they may hold characters that CSV needs quoted.
    std::string prefix = o.manyObservers ? csvField(observer.name) + "," : "";
    prefix += csvField(sat.name) + ",";
    appendInt(prefix, sat.elements.noradId);
    prefix += ',';
    bool ok = true;
    for (long i = 0; i < o.steps; ++i) {
        const JulianDate t = table.timeAt(i);
        SatState state;
        // The propagator was passed by value, so whatever it changes while stepping through time
        // stays with this unit and is not shared with other observers or threads.
        const int result = satellite.propagate(t, state);
        if (result != kPropagateOk) {
            char line[256];
            std::snprintf(line, sizeof line, "orbilo-cli look: %s (%d): no position at %s: %s\n", sat.name.c_str(),
                          sat.elements.noradId, formatIsoTime(t).c_str(), noPositionReason(result));
            out.errorLine(line);
            // One time without a position loses only its own row; the later times are still tried,
            // and the false result makes the exit status 1.
            ok = false;
            continue;
        }
        const ObserverFrame frame = table.frame(observerIndex, i);
        LookAngles look;
        lookAngles(look, frame, state);
        GeoPoint sub;
        geodeticFromEci(sub, state, t);
        double subLonDeg = sub.longitudeRad * kRadian;
        // Brings longitudes above 180 into the range the usage text promises: 200 becomes -160,
        // while exactly 180 stays as it is.
        if (subLonDeg > 180.0) subLonDeg -= 360.0;
        std::string& row = out.text;
        row += prefix;
        table.appendTime(row, i);
        // Each pair is a value and its number of decimals; their order is that of the header
        // columns.
        const std::pair<double, int> fields[] = {{look.elevation * kRadian, 4}, {look.azimuth * kRadian, 4},
                                                 {look.range, 3}, {look.rangeRate, 4}};
        for (const auto& [value, decimals] : fields) {
            row += ',';
            appendFixed(row, value, decimals);
        }
        row += ',';
        appendInt(row, isSunlit(state, table.sun(i)));
        for (const auto& [value, decimals] :
             {std::pair{sub.latitudeRad * kRadian, 4}, std::pair{subLonDeg, 4}, std::pair{sub.altitudeKm, 3}}) {
            row += ',';
            appendFixed(row, value, decimals);
        }
        if (o.doppler) {
            row += ',';
            // The frequency goes in as MHz in spite of the function's name. The formula f*(1 -
            // range_rate/c) scales with f, so the result is in MHz as well: 437 MHz receding at 3
            // km/s is received as about 436.995627.
            appendFixed(row, dopplerReceiveHz(o.freqMhz, look.rangeRate), 6);
        }
        // unit is the number within the whole run, not within this shard, which is what lets the
        // rows of several shards be put back in order.
        if (o.shard.given) appendMergeKey(row, unit);
        row += '\n';
        // Leaving early here does not count as a missing position, so ok keeps its value.
        if (!out.flushIfLarge()) break;
    }
    return ok;
}

int runLook(const std::vector<std::string>& argv) {
    LookOptions o;
    std::vector<OptionDef> defs = locationOptions();
    for (const char* name : {"at", "from", "to", "step", "freq"}) defs.push_back({name});
    const auto more = runOptions(true);
    defs.insert(defs.end(), more.begin(), more.end());
    const auto done =
        parseCommandArgs("look", argv, defs, kUsage, [&](const ParsedArgs& args) { o = parseLookOptions(args); });
    if (done) return *done;

    std::vector<Satellite> satellites;
    // Status 2 ends the command at once. Any other status is kept and returned at the end, so
    // groups that did not parse still show in the exit status after the rest has been printed.
    int status = readSatellites("look", o.file, satellites);
    if (status == 2) return 2;
    std::vector<SatPropagator> propagators;
    propagators.reserve(satellites.size());
    // Built in the order of satellites, so one index serves both vectors.
    for (const Satellite& s : satellites) propagators.emplace_back(s.elements);

    std::vector<size_t> units;  // this shard's, in output order
    // A unit is one observer with one satellite, numbered observer * satellites + satellite. With
    // 3 satellites, unit 4 is observer 1 and satellite 1, both counted from 0. Shards share out
    // these numbers, so the numbering must be the same in every shard of a run.
    for (size_t u = 0; u < o.observers.size() * satellites.size(); ++u)
        if (o.shard.takes(u)) units.push_back(u);
    std::vector<bool> warned(satellites.size());
    // A satellite comes up once for each observer; warned keeps its message to one, and satellites
    // that this shard does not handle get none.
    for (const size_t u : units)
        if (!warned[u % satellites.size()]) {
            warned[u % satellites.size()] = true;
            warnAboutPredictionTimes("look", satellites[u % satellites.size()], o.from, o.to);
        }

    const TimeTable table(o);
    // Written even when this shard has no units, so its file still has the header that the merge
    // command demands.
    writeOutput(header(o));
    // A vector of char, not of bool: units may finish on different threads, and vector<bool> packs
    // neighbouring flags into one word, so setting two of them at once would be a data race.
    std::vector<char> failed(units.size());
    auto produce = [&](size_t k, UnitOutput& out) {
        // k counts this shard's units and u is the number in the whole run; the flag is kept by k,
        // the merge key is made from u.
        const size_t u = units[k], s = u % satellites.size();
        if (!lookRows(propagators[s], satellites[s], table, u / satellites.size(), o, u, out)) failed[k] = 1;
    };
    writeUnitsInOrder(units.size(), o.threads, unitsPerTaskFor(static_cast<size_t>(o.steps)), produce);
    // Read only after writeUnitsInOrder has returned. A failure can raise the status to 1 but
    // nothing sets it back to 0.
    for (const char f : failed)
        if (f) status = 1;
    return status;
}

const RegisterCommand registration({"look", "look angles, sunlight and sub-point of the satellites of an element file",
                                    runLook});

}  // namespace

}  // namespace orbilo::cli
