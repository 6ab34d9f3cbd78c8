// orbilo-cli transmitters: the data folder's transmitter list, imported from
// a file and listed.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "app/cli/location_args.h"
#include "app/cli/output.h"
#include "engine/csv_field.h"
#include "engine/fixed_text.h"
#include "engine/system_services.h"
#include "store/file_io.h"
#include "store/transmitter_db.h"

namespace orbilo::cli {
namespace {

const char* const kUsage =
    "Usage: orbilo-cli transmitters (import FILE | list [--norad N]) --data-dir DIR\n"
    "\n"
    "The transmitter list of the data folder DIR, obTransmitters.json, which the\n"
    "track command and the program tune from.\n"
    "\n"
    "  import FILE   adds the transmitters of FILE, a JSON array as the public\n"
    "                transmitter database exports it (its API's transmitters in\n"
    "                format=json) or a CSV file with a header naming the same\n"
    "                fields; an entry with the uuid of one in the list replaces it,\n"
    "                unless that one was edited by hand\n"
    "  list          prints the list (only satellite N's with --norad)\n"
    "  --data-dir DIR  the data folder\n"
    "\n"
    "The list is a text file that may be edited: one JSON object a transmitter with\n"
    "uuid, norad_cat_id, description, type, uplink_low, uplink_high, downlink_low,\n"
    "downlink_high (Hz or null), mode, uplink_mode, invert, alive, status, and\n"
    "ctcss_hz (the uplink's tone, e.g. 67.0) and edited (true: kept on import).\n"
    "\n"
    "CSV columns of list:\n"
    "  uuid,norad,description,type,downlink_low_hz,downlink_high_hz,uplink_low_hz,\n"
    "  uplink_high_hz,mode,uplink_mode,invert,alive,status,ctcss_hz\n"
    "\n"
    "Exit status: 0 when done; 1 when the file gave no usable transmitter or the\n"
    "list cannot be written; 2 for bad arguments or files that cannot be read.\n";

// The comma is written even when the value is absent, so a null frequency leaves an empty field
// and the columns after it keep their places.
void appendHz(std::string& row, const std::optional<double>& hz, int decimals = 0) {
    row += ',';
    if (hz) appendFixed(row, *hz, decimals);
}

// Prints the header and then one row per transmitter that passes the filter. It returns 0 even
// when a write fails, because main hands the status to finishOutput, which replaces it with
// kOutputFailedStatus in that case. A norad number that matches nothing gives the header alone,
// also with status 0.
int list(const TransmitterDB& db, std::optional<long> norad) {
    writeOutput("uuid,norad,description,type,downlink_low_hz,downlink_high_hz,uplink_low_hz,uplink_high_hz,mode,"
                "uplink_mode,invert,alive,status,ctcss_hz\n");
    for (const Transmitter& t : db.all()) {
        if (norad && t.noradId != *norad) continue;
        std::string row = csvField(t.uuid) + ",";
        appendInt(row, t.noradId);
        row += "," + csvField(t.description) + "," + csvField(t.type);
        // The order of these four must follow the header, downlink before uplink and low before
        // high; appendHz puts the comma before each value.
        for (const auto* hz : {&t.downlinkLowHz, &t.downlinkHighHz, &t.uplinkLowHz, &t.uplinkHighHz}) appendHz(row, *hz);
        // The text after alive carries the comma for status as well. A transmitter that is not
        // inverted and is alive gives ",0,1," followed by its status.
        row += "," + csvField(t.mode) + "," + csvField(t.uplinkMode) + (t.invert ? ",1" : ",0") + (t.alive ? ",1," : ",0,") +
               csvField(t.status);
        appendHz(row, t.ctcssHz, 1);
        row += '\n';
        if (!writeOutput(row)) break;
    }
    return 0;
}

int runTransmitters(const std::vector<std::string>& argv) {
    std::string action, file, folder;
    std::optional<long> norad;
    // The callback checks the arguments and copies what it needs into the variables above. A value
    // in done means the command is already finished, and it is the exit status to return.
    const auto done = parseCommandArgs("transmitters", argv, {{"data-dir"}, {"norad"}}, kUsage, [&](const ParsedArgs& args) {
        if (args.positional.empty()) throw ArgError("import or list is required");
        action = args.positional[0];
        if (action != "import" && action != "list") throw ArgError("unknown action '" + action + "'");
        // The count includes the action itself, so positional[wanted] is the first argument too
        // many: "import a.json b.json" has three where two are wanted, and the message names
        // b.json.
        const size_t wanted = action == "import" ? 2 : 1;
        if (args.positional.size() < wanted) throw ArgError("FILE: a transmitter file is required");
        if (args.positional.size() > wanted) throw ArgError("unexpected argument '" + args.positional[wanted] + "'");
        if (action == "import") file = args.positional[1];
        if (const auto n = args.get("norad")) {
            if (action != "list") throw ArgError("--norad: only with list");
            norad = parseInteger(*n, "--norad");
        }
        folder = requiredOption(args, "data-dir");
    });
    if (done) return *done;
    // Static, because setSystemServices is given its address and the object must still exist after
    // this function returns. It is set up before load and save, neither of which takes a folder.
    static OsSystemServices services;
    services.setDataFolder(folder);
    setSystemServices(&services);

    TransmitterDB db;
    std::string problem;
    if (!db.load(problem)) {
        std::fprintf(stderr, "orbilo-cli transmitters: %s\n", problem.c_str());
        return 2;
    }
    // Listing returns here, before anything that changes or saves the list.
    if (action == "list") return list(db, norad);

    std::vector<uint8_t> bytes;
    // The size limit given to the reader is 64 * 2^20 = 67108864 bytes.
    if (!readFileBytes(file, bytes, size_t{64} << 20)) {
        std::fprintf(stderr, "orbilo-cli transmitters: FILE: cannot read %s\n", file.c_str());
        return 2;
    }
    // The view points into bytes without copying, so bytes must stay unchanged while the import
    // reads it.
    const TransmitterSourceResult result =
        updateTransmitters(db, file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Entries left out are reported before the error is looked at, so their reasons appear even
    // when the import as a whole fails.
    for (const std::string& skipped : result.skipped)
        std::fprintf(stderr, "orbilo-cli transmitters: %s: left out: %s\n", file.c_str(), skipped.c_str());
    // Returning here skips save, so a failed import does not write the list back.
    if (!result.error.empty()) {
        std::fprintf(stderr, "orbilo-cli transmitters: %s\n", transmitterSummaryLine(result).c_str());
        return 1;
    }
    writeOutput(transmitterSummaryLine(result) + "\n");
    return db.save() ? 0 : 1;
}

// Constructed during static initialisation, which puts the command in the registry before main
// searches it.
const RegisterCommand registration({"transmitters", "import and list the transmitters the track command tunes",
                                    runTransmitters});

}  // namespace
}  // namespace orbilo::cli
