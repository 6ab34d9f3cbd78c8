#pragma once
// Options for large runs shared by passes, look and propagate: the thread
// count, the observers file and the shard of the work this process does.
//
// The work is a list of units in output order: each satellite in file order,
// or with --observers each observer in file order with each satellite. Shard
// K of N takes the units whose index leaves K-1 modulo N; its output carries
// a last column, merge_key, from which `orbilo-cli merge` rebuilds the
// output of a single run.
#include <string>
#include <vector>

#include "app/cli/args.h"
#include "app/cli/location_args.h"

namespace orbilo::cli {

// --threads N: 1..1024, default the number of processors.
unsigned parseThreads(const ParsedArgs& args);

struct Shard {
    long index = 0;  // K-1
    long count = 1;  // N; 1 without --shard
    bool given = false;
    bool takes(size_t unit) const { return static_cast<long>(unit % static_cast<size_t>(count)) == index; }
};
// --shard K/N with 1 <= K <= N <= kMostShards.
constexpr long kMostShards = 1000000;
Shard parseShard(const ParsedArgs& args);

struct Observer {
    std::string name;  // empty for the one of --lat and --lon
    GeodeticArgs where;
};
// The observers: the lines name,lat_deg,lon_deg,alt_m of --observers FILE
// (a first line "name,..." is a header), else the one of --lat, --lon, --alt.
std::vector<Observer> parseObservers(const ParsedArgs& args);
bool manyObservers(const ParsedArgs& args);

// --threads, --shard and --observers for parseArgs.
std::vector<OptionDef> runOptions(bool observers);

// The merge_key field (with its comma) of a unit's rows: fixed-width
// hexadecimal, so that keys compare as texts. Passes have their own
// (appendPassMergeKey, passes/pass_formats.h).
void appendMergeKey(std::string& out, size_t unit);

}  // namespace orbilo::cli
