// orbilo-cli passes: the passes of every satellite of an element file over a
// window, searched as the program's calculation run searches them.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "app/cli/element_input.h"
#include "app/cli/csv_field.h"
#include "app/cli/location_args.h"
#include "engine/constants.h"
#include "engine/element_file.h"
#include "engine/iso_time.h"
#include "passes/pass_search_settings.h"
#include "passes/pass_summary.h"
#include "passes/window_passes.h"

namespace orbilo::cli {
namespace {

const char* const kUsage =
    "Usage: orbilo-cli passes FILE --lat DEG --lon DEG [--alt M] --from ISO8601 --to ISO8601\n"
    "         [--mode all|visible] [--min-elev DEG] [--twilight civil|nautical|astronomical]\n"
    "         [--samples] [--threads N]\n"
    "Searches every satellite of the two-line element FILE for passes over the\n"
    "observer between --from and --to (UTC) and prints them as CSV in start-time\n"
    "order, one row per pass, or with --samples the nine samples of each pass.\n"
    "Defaults: --mode visible, --min-elev 10, --twilight nautical, --alt 0,\n"
    "--threads the number of processors (the output does not depend on it).\n";

struct PassesArgs {
    std::string file;
    ObserverFrame observer;
    JulianDate from = 0, to = 0;
    PassSearchSettings settings;
    bool samples = false;
    unsigned threads = 1;
};

int choice(const ParsedArgs& args, const std::string& name, const std::vector<std::string>& names, int fallback) {
    const auto value = args.get(name);
    if (!value) return fallback;
    const auto it = std::find(names.begin(), names.end(), *value);
    if (it == names.end()) throw ArgError("--" + name + ": unknown value '" + *value + "'");
    return static_cast<int>(it - names.begin());
}

PassesArgs parsePassesArgs(const ParsedArgs& args) {
    PassesArgs a;
    if (args.positional.empty()) throw ArgError("FILE: an element file is required");
    if (args.positional.size() > 1) throw ArgError("unexpected argument '" + args.positional[1] + "'");
    a.file = args.positional.front();

    const GeodeticArgs location = parseLocation(args);
    a.observer.latitude = location.latitude;
    a.observer.longitude = location.longitude;
    a.observer.altitude = location.altitude;

    a.from = parseIsoTime(requiredOption(args, "from"), "--from");
    a.to = parseIsoTime(requiredOption(args, "to"), "--to");
    if (!(a.to > a.from)) throw ArgError("--to must lie after --from");

    a.settings.mode = static_cast<PassMode>(choice(args, "mode", {"all", "visible"}, 1));
    a.settings.twilight = static_cast<Twilight>(1 + choice(args, "twilight", {"civil", "nautical", "astronomical"}, 1));
    if (const auto m = args.get("min-elev")) a.settings.minCulmination = parseNumberInRange(*m, "--min-elev", 0, 90) * kDegree;
    a.samples = args.has("samples");

    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    a.threads = processors;
    if (const auto n = args.get("threads")) {
        const long count = parseInteger(*n, "--threads");
        if (count < 1 || count > 1024) throw ArgError("--threads must lie in 1..1024");
        a.threads = static_cast<unsigned>(count);
    }
    return a;
}

struct Satellite {
    std::string name;
    ElementSet elements;
};

struct FoundPass {
    const Satellite* satellite;
    PassRecord record;
};

// Each satellite's search is independent of the others; the threads take the
// satellites one by one and keep each one's passes apart, in file order.
std::vector<std::vector<PassRecord>> searchAll(const std::vector<Satellite>& satellites, const PassesArgs& a) {
    std::vector<std::vector<PassRecord>> found(satellites.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < satellites.size(); i = next++)
            found[i] = findPassesInWindow(satellites[i].elements, a.observer, a.from, a.to, a.settings);
    };
    const unsigned helpers = static_cast<unsigned>(std::min<size_t>(a.threads, satellites.size()));
    std::vector<std::thread> threads;
    for (unsigned k = 1; k < helpers; ++k) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    return found;
}

// The pass list's order: by start time, and a pass that starts with one
// already listed goes after it, so file order decides among equal starts.
std::vector<FoundPass> inListOrder(const std::vector<Satellite>& satellites,
                                   const std::vector<std::vector<PassRecord>>& found) {
    std::vector<FoundPass> list;
    for (size_t i = 0; i < satellites.size(); ++i)
        for (const PassRecord& p : found[i]) list.push_back({&satellites[i], p});
    std::stable_sort(list.begin(), list.end(), [](const FoundPass& x, const FoundPass& y) {
        return x.record.samples[0].time < y.record.samples[0].time;
    });
    return list;
}

void printPasses(const std::vector<FoundPass>& list, PassMode mode) {
    std::printf("name,norad,start_utc,culmination_utc,end_utc,max_elev_deg,start_az_deg,max_az_deg,end_az_deg,quality\n");
    for (const FoundPass& f : list) {
        const PassSample* s = f.record.samples;
        const PassSample& top = s[highestPrincipalSample(f.record)];
        std::printf("%s,%d,%s,%s,%s,%.2f,%.2f,%.2f,%.2f,%c\n", csvField(f.satellite->name).c_str(),
                    f.record.noradId, formatIsoTime(s[0].time).c_str(), formatIsoTime(top.time).c_str(),
                    formatIsoTime(s[8].time).c_str(), top.elevation * kRadian, s[0].azimuth * kRadian,
                    top.azimuth * kRadian, s[8].azimuth * kRadian, passQuality(f.record, mode));
    }
}

void printSamples(const std::vector<FoundPass>& list) {
    std::printf("name,norad,pass,sample,time_utc,elevation_deg,azimuth_deg,daylight,sunlit\n");
    int number = 0;
    for (const FoundPass& f : list) {
        ++number;
        for (int i = 0; i < kPassSamples; ++i) {
            const PassSample& s = f.record.samples[i];
            std::printf("%s,%d,%d,%d,%s,%.2f,%.2f,%d,%d\n", csvField(f.satellite->name).c_str(), f.record.noradId,
                        number, i, formatIsoTime(s.time).c_str(), s.elevation * kRadian, s.azimuth * kRadian,
                        s.daylight, s.sunlit);
        }
    }
}

int runPasses(const std::vector<std::string>& argv) {
    PassesArgs a;
    std::vector<OptionDef> defs = locationOptions();
    defs.insert(defs.end(), {{"from"}, {"to"}, {"mode"}, {"min-elev"}, {"twilight"}, {"samples", false}, {"threads"}});
    const auto done =
        parseCommandArgs("passes", argv, defs, kUsage, [&](const ParsedArgs& args) { a = parsePassesArgs(args); });
    if (done) return *done;

    std::vector<Satellite> satellites;
    const int status = forEachSatellite("passes", a.file, nullptr, [&](const ElementGroup& g) {
        satellites.push_back({g.name, g.elements});
        return true;
    });
    if (status == 2) return 2;

    const std::vector<FoundPass> list = inListOrder(satellites, searchAll(satellites, a));
    if (a.samples)
        printSamples(list);
    else
        printPasses(list, a.settings.mode);
    return status;
}

const RegisterCommand registration({"passes", "the passes of the satellites of an element file over a window",
                                    runPasses});

}  // namespace
}  // namespace orbilo::cli
