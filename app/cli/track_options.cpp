/*
 * Defines the options of the track command and checks them into one TrackOptions, stopping with an
 * ArgError at the first one that does not hold. readTrackOptions goes from the file and satellite
 * through the place, radio and rotator settings to the times. The order matters, because later
 * checks use earlier results: the park position is held against the ranges, and the rate needs the
 * start time. rotatorLimitsFor serves those checks without a daemon's limits, and merges them in
 * for a caller that has them.
 */
#include "app/cli/track_options.h"

#include <cctype>
#include <tuple>

#include "app/cli/saved_location.h"

namespace orbilo::cli {

namespace {

// "LOW:HIGH" with LOW < HIGH.
std::pair<double, double> parseRange(const std::string& text, const std::string& name) {
    // A leading minus sign is stepped over before the search. "-90:90" has its colon at index 3,
    // which gives "-90" and "90".
    const size_t colon = text.find(':', text[0] == '-' ? 1 : 0);
    if (colon == std::string::npos) throw ArgError(name + ": give LOW:HIGH, not '" + text + "'");
    const double low = parseNumber(text.substr(0, colon), name);
    const double high = parseNumber(text.substr(colon + 1), name);
    // Written as a negation so that a NaN on either side is refused too, as is an empty range such
    // as "5:5".
    if (!(high > low)) throw ArgError(name + ": HIGH must be above LOW in '" + text + "'");
    return {low, high};
}

// The fallback is returned unchecked; only a value from the command line has to be above 0. The
// negated comparison also refuses NaN.
double positive(const ParsedArgs& args, const std::string& name, double fallback) {
    const auto v = args.get(name);
    if (!v) return fallback;
    const double x = parseNumber(*v, "--" + name);
    if (!(x > 0.0)) throw ArgError("--" + name + ": must be more than 0, not " + *v);
    return x;
}

DaemonAddress address(const std::string& text, const std::string& name, int defaultPort) {
    const auto a = parseDaemonAddress(text, defaultPort);
    if (!a) throw ArgError(name + ": give HOST:PORT, not '" + text + "'");
    return *a;
}

}  // namespace

std::vector<OptionDef> trackOptionDefs() {
    std::vector<OptionDef> defs = locationOptions();
    for (const char* name : {"location", "data-dir", "norad", "transmitters", "transmitter", "downlink", "uplink",
                             "mode", "ctcss", "rig", "rot", "min-elev", "lead", "park", "az-range", "el-range",
                             "interval", "freq-tolerance", "rot-tolerance", "until", "passes", "time", "rate"})
        defs.push_back({name});
    // This option can be given more than once, and readTrackOptions goes through all its values.
    defs.push_back({"freq-range", true, true});
    defs.push_back({"dry-run", false});
    return defs;
}

TrackOptions readTrackOptions(const ParsedArgs& args) {
    TrackOptions o;
    if (args.positional.empty()) throw ArgError("FILE: an element file is required");
    if (args.positional.size() > 1) throw ArgError("unexpected argument '" + args.positional[1] + "'");
    o.file = args.positional.front();
    const long norad = parseInteger(requiredOption(args, "norad"), "--norad");
    // Checked while still a long, so that the cast to int cannot cut a larger number short;
    // 999999999 fits a 32-bit int.
    if (norad < 1 || norad > 999999999) throw ArgError("--norad: a catalogue number from 1, not " + *args.get("norad"));
    o.norad = static_cast<int>(norad);
    o.place = parsePlace(args);
    // parsePlace has already refused --data-dir without --location, so a folder here means that a
    // saved location was found in it.
    o.dataDir = args.get("data-dir");
    o.transmittersFile = args.get("transmitters");
    o.transmitterUuid = args.get("transmitter");
    if (o.transmitterUuid && !o.transmittersFile && !o.dataDir)
        throw ArgError("--transmitter: needs --transmitters FILE or the data folder's list (--data-dir)");
    // Only the downlink clashes with a chosen transmitter; --uplink may be given beside it.
    if (o.transmitterUuid && args.has("downlink")) throw ArgError("--downlink: give either --downlink or --transmitter");
    // The fallback of 0 is never used, since has() was asked first. An option left out leaves the
    // optional empty, which differs from a frequency of 0.
    if (args.has("downlink")) o.downlinkHz = positive(args, "downlink", 0);
    if (args.has("uplink")) o.uplinkHz = positive(args, "uplink", 0);
    if (const auto m = args.get("mode")) {
        for (const char c : *m)
            if (!std::isalnum(static_cast<unsigned char>(c))) throw ArgError("--mode: letters and digits only, such as FM, USB or CW");
        // The loop above accepts an empty text, as it has no character to refuse, so that case
        // needs its own check.
        if (m->empty()) throw ArgError("--mode: a mode such as FM, USB or CW");
        o.mode = *m;
    }
    if (const auto c = args.get("ctcss")) o.ctcssHz = parseNumberInRange(*c, "--ctcss", 60.0, 260.0);
    if (const auto r = args.get("rig")) o.rig = address(*r, "--rig", 4532);
    if (const auto r = args.get("rot")) o.rot = address(*r, "--rot", 4533);
    o.dryRun = args.has("dry-run");
    // A dry run needs neither daemon; any other run needs at least one.
    if (!o.rig && !o.rot && !o.dryRun) throw ArgError("--rig: give --rig, --rot or both (or --dry-run)");

    if (const auto it = args.values.find("freq-range"); it != args.values.end())
        for (const std::string& text : it->second) {
            const auto [low, high] = parseRange(text, "--freq-range");
            // Testing LOW is enough, because parseRange has made sure that HIGH lies above it.
            if (low <= 0.0) throw ArgError("--freq-range: frequencies above 0 Hz, not '" + text + "'");
            o.rigSettings.limits.push_back({low, high});
        }
    o.rigSettings.intervalSeconds = positive(args, "interval", 1.0);
    // Read apart from positive() because a tolerance of 0 is allowed here.
    o.rigSettings.toleranceHz = args.has("freq-tolerance") ? parseNumberInRange(*args.get("freq-tolerance"), "--freq-tolerance", 0, 1e6) : 10.0;

    RotatorSettings& r = o.rotatorSettings;
    if (const auto m = args.get("min-elev")) r.minElevationDeg = parseNumberInRange(*m, "--min-elev", 0, 90);
    if (const auto l = args.get("lead")) r.leadMinutes = parseNumberInRange(*l, "--lead", 0, 60);
    if (const auto t = args.get("rot-tolerance")) r.toleranceDeg = parseNumberInRange(*t, "--rot-tolerance", 0, 45);
    if (const auto a = args.get("az-range")) o.azRange = parseRange(*a, "--az-range");
    if (const auto e = args.get("el-range")) o.elRange = parseRange(*e, "--el-range");
    if (o.azRange || o.elRange) {
        // No daemon has been asked yet, so a range given for one axis is checked together with the
        // default limits of the other. When both were given, the message names --az-range.
        const std::string problem = rotatorLimitsProblem(rotatorLimitsFor(o, std::nullopt));
        if (!problem.empty()) throw ArgError(std::string(o.azRange ? "--az-range" : "--el-range") + ": " + problem);
    }
    if (const auto p = args.get("park")) {
        // The search starts at index 1, so a text that begins with a colon and has no other is
        // refused as lacking AZ. "180:45" splits at index 3 into 180 and 45.
        const size_t colon = p->find(':', 1);
        if (colon == std::string::npos) throw ArgError("--park: give AZ:EL, not '" + *p + "'");
        r.park = RotatorPosition{parseNumber(p->substr(0, colon), "--park"), parseNumber(p->substr(colon + 1), "--park")};
        // Without a range from the user the park position is not held against any limits here,
        // since the daemon's may differ from the defaults.
        if (o.azRange || o.elRange) {
            const std::string problem = parkProblem(*r.park, rotatorLimitsFor(o, std::nullopt));
            if (!problem.empty()) throw ArgError("--park: " + problem);
        }
    }

    if (args.has("until") && args.has("passes")) throw ArgError("--until: give either --until or --passes");
    if (const auto u = args.get("until")) o.until = parseIsoTime(*u, "--until");
    if (const auto k = args.get("passes")) {
        const long passes = parseInteger(*k, "--passes");
        if (passes < 1 || passes > 1000) throw ArgError("--passes: 1..1000, not " + *k);
        o.passes = static_cast<int>(passes);
    }
    if (const auto t = args.get("time")) o.start = parseIsoTime(*t, "--time");
    if (const auto rate = args.get("rate")) {
        if (!o.start) throw ArgError("--rate: only with --time");
        o.rate = parseNumberInRange(*rate, "--rate", 0.001, 1e6);
    }
    // Equal times are refused as well. Without --time there is no start to compare with, and
    // --until is taken as it is.
    if (o.until && o.start && !(*o.until > *o.start)) throw ArgError("--until must lie after --time");
    return o;
}

RotatorLimits rotatorLimitsFor(const TrackOptions& o, const std::optional<RotatorLimits>& daemon) {
    RotatorLimits l = daemon.value_or(RotatorLimits{});
    if (o.azRange) std::tie(l.minAzDeg, l.maxAzDeg) = *o.azRange;
    if (o.elRange) std::tie(l.minElDeg, l.maxElDeg) = *o.elRange;
    return l;
}

}  // namespace orbilo::cli
