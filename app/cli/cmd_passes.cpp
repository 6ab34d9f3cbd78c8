// orbilo-cli passes: the passes of every satellite of an element file over a
// window, searched as the program's calculation run searches them.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "app/cli/element_input.h"
#include "app/cli/location_args.h"
#include "app/cli/output.h"
#include "app/cli/run_options.h"
#include "engine/constants.h"
#include "engine/csv_field.h"
#include "passes/pass_formats.h"
#include "passes/pass_stream.h"

namespace orbilo::cli {
namespace {

const char* const kUsage =
    "Usage: orbilo-cli passes FILE (--lat DEG --lon DEG [--alt M] | --observers STATIONS)\n"
    "         --from TIME --to TIME [--mode all|visible] [--min-elev DEG]\n"
    "         [--twilight civil|nautical|astronomical] [--samples] [--format csv|json|ics]\n"
    "         [--threads N] [--shard K/N]\n"
    "\n"
    "Searches every satellite of the element FILE for passes over the observer\n"
    "between --from and --to and prints them in start-time order (file order\n"
    "among equal starts), as they are found.\n"
    "\n"
    "  --lat DEG, --lon DEG   the observer, degrees north and east (-90..90, -180..180)\n"
    "  --alt M                the observer's height in metres (-500..100000, default 0)\n"
    "  --observers STATIONS   a CSV file of observers, one a line: name,lat_deg,lon_deg,alt_m\n"
    "                         (a first line name,... is a header); each observer's passes\n"
    "                         follow the previous one's, with an observer column first\n"
    "  --from TIME, --to TIME the window, UTC in ISO 8601 (2026-11-10T18:00:00Z or 2026-11-10)\n"
    "  --mode all|visible     every pass, or only passes visible to the eye: the satellite\n"
    "                         sunlit under a dark sky (default visible)\n"
    "  --min-elev DEG         the least culmination: a pass must rise at least this high\n"
    "                         (0..90, default 10); start and end stay at the horizon\n"
    "  --twilight civil|nautical|astronomical\n"
    "                         how dark the sky must be for a visible pass (default nautical)\n"
    "  --samples              the nine samples of each pass instead of one row a pass\n"
    "  --format csv|json|ics  CSV (default), a JSON array of pass objects, or an iCalendar\n"
    "                         file with one event a pass\n"
    "  --threads N            threads for the search (default the number of processors;\n"
    "                         the output does not depend on it)\n"
    "  --shard K/N            only part K of N of the work (N up to 1000000), for runs on\n"
    "                         many machines; CSV only, with a merge_key column: see\n"
    "                         'orbilo-cli merge'\n"
    "\n"
    "CSV columns (times UTC, angles in degrees, azimuth from north through east):\n"
    "  name,norad,start_utc,culmination_utc,end_utc,max_elev_deg,start_az_deg,max_az_deg,\n"
    "  end_az_deg,quality\n"
    "quality: with --mode all '0'..'9', the culmination in tens of degrees; with --mode\n"
    "visible 'D' all in daylight, 'N' all dark and in shadow, else '0'..'9', how well the\n"
    "pass can be seen. With --samples:\n"
    "  name,norad,pass,sample,time_utc,elevation_deg,azimuth_deg,daylight,sunlit\n"
    "(pass counts from 1; sample 0 start, 4 culmination, 8 end; daylight and sunlit 1 or 0).\n"
    "\n"
    "Exit status: 0 when every group of the element file parsed; 1 when some group did\n"
    "not parse (reported on standard error, the rest printed); 2 for bad arguments, or\n"
    "a FILE that cannot be read or holds no element set; 3 when the output cannot be\n"
    "written (it stops there).\n";

// The checked command line; from, to, settings and threads are copied into a search job for each
// observer.
struct PassesArgs {
    std::string file;
    std::vector<Observer> observers;
    bool manyObservers = false;
    JulianDate from = 0, to = 0;
    PassSearchSettings settings;
    bool samples = false;
    PassFormat format = PassFormat::Csv;
    unsigned threads = 1;
    Shard shard;
};

// Gives the position of the chosen word in names, or fallback when the option is absent. The
// callers cast that position to an enum, so the order of the words must follow the order of the
// enum's values.
int choice(const ParsedArgs& args, const std::string& name, const std::vector<std::string>& names, int fallback) {
    const auto value = args.get(name);
    return value ? static_cast<int>(readChoice(*value, "--" + name, names)) : fallback;
}

PassesArgs parsePassesArgs(const ParsedArgs& args) {
    PassesArgs a;
    if (args.positional.empty()) throw ArgError("FILE: an element file is required");
    if (args.positional.size() > 1) throw ArgError("unexpected argument '" + args.positional[1] + "'");
    a.file = args.positional.front();
    a.observers = parseObservers(args);
    a.manyObservers = manyObservers(args);

    a.from = parseIsoTime(requiredOption(args, "from"), "--from");
    a.to = parseIsoTime(requiredOption(args, "to"), "--to");
    // Equal times are refused as well: the window must have some length.
    if (!(a.to > a.from)) throw ArgError("--to must lie after --from");

    // Position 0 is all and 1 is visible, the default.
    a.settings.mode = static_cast<PassMode>(choice(args, "mode", {"all", "visible"}, 1));
    // The enum's value is one more than the position in this list: civil 1, nautical 2 (the
    // default) and astronomical 3.
    a.settings.twilight = static_cast<Twilight>(1 + choice(args, "twilight", {"civil", "nautical", "astronomical"}, 1));
    // Given in degrees and stored in radians. Without the option the default of PassSearchSettings
    // stays in force.
    if (const auto m = args.get("min-elev")) a.settings.minCulmination = parseNumberInRange(*m, "--min-elev", 0, 90) * kDegree;
    a.samples = args.has("samples");
    a.format = static_cast<PassFormat>(choice(args, "format", {"csv", "json", "ics"}, 0));
    if (a.format == PassFormat::Ics && a.samples) throw ArgError("--samples: not with --format ics");
    a.threads = parseThreads(args);
    a.shard = parseShard(args);
    // The merge command works on CSV rows with a key column, so the other formats cannot be put
    // together again.
    if (a.shard.given && a.format != PassFormat::Csv) throw ArgError("--shard: only with --format csv");
    return a;
}

int runPasses(const std::vector<std::string>& argv) {
    PassesArgs a;
    std::vector<OptionDef> defs = locationOptions();
    // The false after samples marks it as a flag that takes no value.
    defs.insert(defs.end(), {{"from"}, {"to"}, {"mode"}, {"min-elev"}, {"twilight"}, {"samples", false}, {"format"}});
    const auto more = runOptions(true);
    defs.insert(defs.end(), more.begin(), more.end());
    const auto done =
        parseCommandArgs("passes", argv, defs, kUsage, [&](const ParsedArgs& args) { a = parsePassesArgs(args); });
    if (done) return *done;

    std::vector<Satellite> satellites;
    // Only status 2 stops here; any other is returned at the end, after the passes of the groups
    // that did parse.
    const int status = readSatellites("passes", a.file, satellites);
    if (status == 2) return 2;
    const size_t count = satellites.size();
    // Numbers each pair of observer and satellite over the whole run: with 100 satellites,
    // observer 2 and satellite 5 make unit 205. Every shard must number them alike, or pairs would
    // be searched twice or not at all.
    auto unitOf = [&](size_t observer, size_t satellite) { return observer * count + satellite; };
    for (size_t s = 0; s < count; ++s) {
        bool mine = false;
        // Stops at the first observer for whom this shard has the satellite, so a satellite is
        // warned about at most once, and not at all when other shards handle it.
        for (size_t o = 0; o < a.observers.size() && !mine; ++o) mine = a.shard.takes(unitOf(o, s));
        if (mine) warnAboutPredictionTimes("passes", satellites[s], a.from, a.to);
    }

    // Elements are taken up and the model initialised once, whatever the observers.
    std::vector<SatPropagator> propagators;
    std::vector<std::string> nameFields;
    // propagators, nameFields and satellites share one index, which is also the number that the
    // search hands back to format.
    propagators.reserve(count);
    for (const Satellite& s : satellites) {
        propagators.emplace_back(s.elements);
        nameFields.push_back(csvField(s.name));
    }

    // Lives outside the observer loop, so the separator is also put between the last pass of one
    // observer and the first of the next, which a single JSON array needs.
    bool firstPass = true;
    PassListFraming framing;
    for (size_t o = 0; o < a.observers.size(); ++o) {
        const Observer& observer = a.observers[o];
        PassContext context;
        if (a.manyObservers) {
            context.observerName = observer.name;
            // The observer's name is kept both raw and as a CSV field, so the quoting is done once
            // and not for every row.
            context.observerField = csvField(observer.name);
        }
        context.latitudeDeg = observer.where.latitudeDeg;
        context.longitudeDeg = observer.where.longitudeDeg;
        context.observerIndex = o;
        context.mode = a.settings.mode;
        context.samples = a.samples;
        context.mergeKey = a.shard.given;
        // The opening text belongs to the whole output, so it is made and written for the first
        // observer only; framing is kept for the separators and the closing text.
        if (o == 0) {
            framing = passListFraming(a.format, context);
            writeOutput(framing.before);
        }

        PassStreamJob job;
        // The job only points at the propagators, so the vector must stay in place until the last
        // search has ended.
        job.satellites = &propagators;
        // The job lists the indices of this shard's satellites, in file order; the list may be
        // empty for some observers.
        for (size_t s = 0; s < count; ++s)
            if (a.shard.takes(unitOf(o, s))) job.chosen.push_back(static_cast<uint32_t>(s));
        job.observer.place = observer.where.place;
        job.from = a.from;
        job.to = a.to;
        job.settings = a.settings;
        job.threads = a.threads;
        // A failed write ends the search at the next call: nothing more can be written.
        std::atomic<bool> stop{false};
        // The flag is shared with the running search by address, which is why it is atomic and
        // declared outside the callbacks.
        job.stop = &stop;

        long number = 0;  // pass numbers of the samples rows count each observer's passes
        // Turns one pass into text from its own data alone. Its number depends on the output
        // order, which is not known here, so in the samples rows kPassNumberMark takes the
        // number's place until write fills it in. CSV uses the name already quoted; JSON and
        // iCalendar are given the raw name.
        auto format = [&](uint32_t s, const PassRecord& pass) -> std::string {
            switch (a.format) {
            case PassFormat::Json:
                return passJson(context, satellites[s].name, pass);
            case PassFormat::Ics:
                return icsEvent(context, satellites[s].name, s, pass, a.from);
            case PassFormat::Csv:
                break;
            }
            return passCsvRows(context, nameFields[s], s, pass);
        };
        std::string buffer;
        // Called for the passes in output order, which makes it the place to count them and to add
        // separators.
        auto write = [&](const StreamedPass& pass) {
            if (!firstPass) buffer += framing.between;
            firstPass = false;
            ++number;
            if (a.samples && a.format == PassFormat::Csv) {
                const std::string n = std::to_string(number);
                for (const char ch : pass.text) {
                    // Every mark in the text gets the same number, so all the sample rows of the
                    // twelfth pass say 12. The text is copied character by character because the
                    // number may be longer than the mark.
                    if (ch == kPassNumberMark)
                        buffer += n;
                    else
                        buffer += ch;
                }
            } else {
                buffer += pass.text;
            }
            // Gathers about 64 KiB before writing, so that a long list of short rows does not cost
            // a write for each pass.
            if (buffer.size() >= 64 * 1024) {
                writeOutput(buffer);
                buffer.clear();
            }
        };
        streamPasses(job, format, [&](std::vector<StreamedPass>& batch) {
            for (const StreamedPass& pass : batch) write(pass);
            // Looked at once a batch, after its passes have gone through write, so a search whose
            // output can no longer be written is told to end.
            if (outputFailed()) stop = true;
        });
        // Writes what is left below the 64 KiB limit; without it the last passes of each observer
        // would be lost, as the buffer ends with this turn of the loop.
        writeOutput(buffer);
    }
    // The closing text depends on whether any pass was written at all, by any observer, so it has
    // to wait until the loop is over.
    writeOutput(framing.afterPasses(!firstPass));
    return status;
}

const RegisterCommand registration({"passes", "the passes of the satellites of an element file over a window",
                                    runPasses});

}  // namespace
}  // namespace orbilo::cli
