// orbilo-cli look: look angles, sunlight and sub-point of every satellite of
// an element file, seen from one place over a span of time.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "app/cli/element_input.h"
#include "app/cli/csv_field.h"
#include "app/cli/location_args.h"
#include "engine/constants.h"
#include "engine/element_file.h"
#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/sun.h"

namespace orbilo::cli {
namespace {

const char* const kUsage =
    "Usage: orbilo-cli look FILE --lat DEG --lon DEG [--alt M] --from ISO8601 --to ISO8601 [--step SECONDS]\n"
    "Prints one CSV row per satellite of the two-line element FILE and per time\n"
    "from --from to --to every --step seconds (default 60): elevation (refracted)\n"
    "and azimuth in degrees, range (km), range rate (km/s), sunlit (1 or 0) and\n"
    "the sub-satellite point (degrees, longitude east positive -180..180; km).\n"
    "\n"
    "Exit status: 0 when every group parsed and propagated; 1 when some group did\n"
    "not parse or some satellite has no position at some time (messages on\n"
    "standard error, everything else printed); 2 for bad arguments or a file\n"
    "that cannot be read.\n";

constexpr double kMaxSteps = 1e7;  // time steps per satellite

struct LookOptions {
    std::string file;
    GeodeticArgs place;
    JulianDate from = 0.0, to = 0.0;
    double stepDays = 60.0 / 86400.0;
    long steps = 0;  // rows per satellite, from included, to included when it falls on a step
};

LookOptions parseLookOptions(const ParsedArgs& args) {
    LookOptions o;
    if (args.positional.empty()) throw ArgError("FILE is required");
    if (args.positional.size() > 1) throw ArgError("unexpected argument '" + args.positional[1] + "'");
    o.file = args.positional.front();
    o.place = parseLocation(args);
    o.from = parseIsoTime(requiredOption(args, "from"), "--from");
    o.to = parseIsoTime(requiredOption(args, "to"), "--to");
    if (o.from > o.to) throw ArgError("--from: " + *args.get("from") + " is after --to " + *args.get("to"));
    if (const auto step = args.get("step")) {
        const double seconds = parseNumber(*step, "--step");
        if (seconds <= 0.0) throw ArgError("--step: must be more than 0 seconds, not " + *step);
        o.stepDays = seconds / 86400.0;
    }
    // A whole number of steps, with a little room so that a 'to' that is a
    // multiple of the step away from 'from' is not lost to rounding.
    const double steps = std::floor((o.to - o.from) / o.stepDays + 1e-6) + 1.0;
    if (steps > kMaxSteps) throw ArgError("--step: too small for the span, more than 10000000 rows per satellite");
    o.steps = static_cast<long>(steps);
    return o;
}

// Prints the rows of one satellite; false when some time had no position.
bool printSatellite(const ElementGroup& group, const LookOptions& o) {
    SatPropagator satellite(group.elements);
    const std::string name = csvField(group.name);
    bool ok = true;
    for (long i = 0; i < o.steps; ++i) {
        const JulianDate t = o.from + i * o.stepDays;
        SatState sat;
        const int result = satellite.propagate(t, sat);
        if (result != kPropagateOk) {
            std::fprintf(stderr, "orbilo-cli look: %s (%d): no position at %s: %s\n", group.name,
                         group.elements.noradId, formatIsoTime(t).c_str(),
                         noPositionReason(result));
            ok = false;
            continue;
        }
        ObserverFrame frame;
        frame.latitude = o.place.latitude;
        frame.longitude = o.place.longitude;
        frame.altitude = o.place.altitude;
        observerEci(frame, t);
        LookAngles look;
        lookAngles(look, frame, sat);
        GeoPoint sub;
        geodeticFromEci(sub, sat, t);
        double subLonDeg = sub.longitude * kRadian;
        if (subLonDeg > 180.0) subLonDeg -= 360.0;
        std::printf("%s,%d,%s,%.6f,%.4f,%.4f,%.3f,%.4f,%d,%.4f,%.4f,%.3f\n", name.c_str(), group.elements.noradId,
                    formatIsoTime(t).c_str(), t, look.elevation * kRadian, look.azimuth * kRadian, look.range,
                    look.rangeRate, isSunlit(sat, sunPosition(t)), sub.latitude * kRadian, subLonDeg, sub.altitude);
    }
    return ok;
}

int runLook(const std::vector<std::string>& argv) {
    LookOptions options;
    std::vector<OptionDef> defs = locationOptions();
    for (const char* name : {"from", "to", "step"}) defs.push_back({name});
    const auto done = parseCommandArgs("look", argv, defs, kUsage,
                                       [&](const ParsedArgs& args) { options = parseLookOptions(args); });
    if (done) return *done;

    return forEachSatellite("look", options.file,
                            "name,norad,time_utc,jd,elevation_deg,azimuth_deg,range_km,range_rate_kms,sunlit,"
                            "sub_lat_deg,sub_lon_deg,sub_alt_km",
                            [&](const ElementGroup& group) { return printSatellite(group, options); });
}

const RegisterCommand registration({"look", "look angles, sunlight and sub-point over a span of time", runLook});

}  // namespace

}  // namespace orbilo::cli
