/*
 * Turns the place options of a command into geodetic coordinates, either from a named entry of the
 * saved location list or, without a name, through parseLocation. A named place goes through the
 * system services: the folder is set on them, they are registered, and only then is the list
 * looked for and loaded. That registration stays in force after parsePlace returns. The first
 * record whose name matches is taken.
 */
#include "app/cli/saved_location.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/constants.h"
#include "engine/narrow_text.h"
#include "engine/system_services.h"
#include "store/file_io.h"
#include "store/loc_db.h"

namespace orbilo::cli {

namespace {

std::string folded(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 are wherever char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::vector<OptionDef> savedLocationOptions() { return {{"location"}, {"data-dir"}}; }

GeodeticArgs parsePlace(const ParsedArgs& args) {
    const auto name = args.get("location");
    if (!name) {
        if (args.has("data-dir")) throw ArgError("--data-dir: only with --location");
        return parseLocation(args);
    }
    if (args.has("lat") || args.has("lon") || args.has("alt"))
        throw ArgError("--location: give either --location or --lat and --lon");
    const std::string folder = requiredOption(args, "data-dir");
    // The location list is read from the data folder of the system services.
    static OsSystemServices services;
    services.setDataFolder(folder);
    // The pointer stays registered after this function returns, so the object behind it is static.
    setSystemServices(&services);
    std::error_code ec;
    // With ec passed, a path that cannot be examined counts as a missing list and does not throw a
    // filesystem error.
    if (!std::filesystem::exists(dataFilePath(kLocDBFileName), ec))
        throw ArgError("--data-dir: " + folder + " holds no location list (" + kLocDBFileName + ")");
    FileLocDB locations;
    locations.load();
    std::string known;
    for (int i = 0; i < locations.count(); ++i) {
        LocationRecord record;
        locations.get(i, record);
        char text[128];
        toNarrowText(locationName(record), text, sizeof text);
        if (folded(text) == folded(*name)) {
            GeodeticArgs g;
            g.place = record.place;
            g.latitudeDeg = record.place.latitudeRad * kRadian;
            g.longitudeDeg = record.place.longitudeRad * kRadian;
            g.altitudeM = record.place.altitudeKm * 1000.0;
            return g;
        }
        // Collects the names passed over, so that a failed search can list what the folder does
        // hold.
        known += (known.empty() ? "" : ", ") + std::string(text);
    }
    throw ArgError("--location: no location '" + *name + "' in " + folder + " (there are: " + known + ")");
}

}  // namespace orbilo::cli
