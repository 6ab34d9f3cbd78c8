/*
 * Reads the options that divide a large run: threads, shard and observers. Values are checked here
 * and reported as ArgError, so the commands receive ready numbers and places. The observers file
 * goes through LineReader, and each of its lines is parsed as if its place had been typed as
 * options.
 */
#include "app/cli/run_options.h"

#include <cstdint>

#include "app/cli/line_reader.h"
#include "engine/csv_field.h"
#include "engine/fixed_text.h"
#include "passes/parallel_for.h"

namespace orbilo::cli {

unsigned parseThreads(const ParsedArgs& args) {
    const auto n = args.get("threads");
    if (!n) return defaultThreadCount();
    return static_cast<unsigned>(readIntegerInRange(*n, "--threads", 1, 1024));
}

Shard parseShard(const ParsedArgs& args) {
    Shard shard;
    const auto text = args.get("shard");
    // Without the option the default shard, index 0 of 1, takes each unit, since any index modulo
    // 1 is 0.
    if (!text) return shard;
    const auto slash = text->find('/');
    if (slash == std::string::npos) throw ArgError("--shard: expected K/N, got '" + *text + "'");
    // N is read first because it is the upper bound for K. "3/4" gives index 2 and count 4, which
    // takes units 2, 6, 10 and so on; "5/4" is refused.
    const long n = readIntegerInRange(text->substr(slash + 1), "--shard N", 1, kMostShards);
    const long k = readIntegerInRange(text->substr(0, slash), "--shard K", 1, n);
    shard.index = k - 1;
    shard.count = n;
    shard.given = true;
    return shard;
}

bool manyObservers(const ParsedArgs& args) { return args.has("observers"); }

namespace {
// One observer line; what = "--observers FILE line N" for the messages.
Observer observerFromLine(const std::string& line, const std::string& what) {
    const auto fields = csvFields(line);
    if (fields.size() != 4) throw ArgError(what + ": expected name,lat_deg,lon_deg,alt_m");
    Observer o;
    o.name = fields[0];
    if (o.name.empty()) throw ArgError(what + ": the name is empty");
    // Filling a ParsedArgs lets parseLocation apply the same checks to a file line as to --lat,
    // --lon and --alt.
    ParsedArgs location;
    location.values["lat"] = {fields[1]};
    location.values["lon"] = {fields[2]};
    location.values["alt"] = {fields[3]};
    try {
        o.where = parseLocation(location);
    } catch (const ArgError& e) {
        // Puts the file and line number in front, as the inner message knows only the option.
        throw ArgError(what + ": " + e.what());
    }
    return o;
}
}  // namespace

std::vector<Observer> parseObservers(const ParsedArgs& args) {
    const auto path = args.get("observers");
    // The single observer has an empty name.
    if (!path) return {{"", parseLocation(args)}};
    if (args.has("lat") || args.has("lon") || args.has("alt"))
        throw ArgError("--observers: give either --observers or --lat/--lon/--alt");
    LineReader in(*path);
    if (!in.opened()) throw ArgError("--observers: cannot read " + *path);
    std::vector<Observer> observers;
    for (std::string line;;) {
        const LineReader::Result read = in.next(line);
        if (read == LineReader::Result::End) break;
        // LineReader counts a line only once it is complete, so a line that is too long has the
        // number after the last one counted.
        const std::string where = "--observers " + *path + " line " + std::to_string(in.lineNumber() + 1);
        if (read == LineReader::Result::TooLong)
            throw ArgError(where + ": longer than " + std::to_string(in.maxBytes()) + " characters");
        if (read == LineReader::Result::Failed) throw ArgError("--observers: cannot read " + *path);
        const long number = in.lineNumber();
        // Blank lines are skipped but still counted, so the numbers in messages match the file.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (number == 1 && line.rfind("name,", 0) == 0) continue;
        observers.push_back(observerFromLine(line, "--observers " + *path + " line " + std::to_string(number)));
    }
    // A file with only a header or blank lines is an error, not a run without output.
    if (observers.empty()) throw ArgError("--observers: " + *path + " lists no observer");
    return observers;
}

std::vector<OptionDef> runOptions(bool observers) {
    std::vector<OptionDef> defs{{"threads"}, {"shard"}};
    if (observers) defs.push_back({"observers"});
    return defs;
}

// The fixed width makes text order equal to unit order; without leading zeros "10" would sort
// before "9".
void appendMergeKey(std::string& out, size_t unit) {
    out.push_back(',');
    appendHex16(out, unit);
}

}  // namespace orbilo::cli
