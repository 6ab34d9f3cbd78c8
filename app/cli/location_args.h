#pragma once
// The observer and time options shared by the look-angle commands:
// --lat DEG, --lon DEG (east positive), --alt M.
#include <string>
#include <vector>

#include "app/cli/args.h"
#include "engine/observer_frame.h"

namespace orbilo::cli {

struct GeodeticArgs {
    GeoPoint place;
    // As typed, for echoing back without a round trip through radians.
    double latitudeDeg = 0.0, longitudeDeg = 0.0, altitudeM = 0.0;
};

// The options --lat, --lon and --alt for parseArgs.
std::vector<OptionDef> locationOptions();

// Reads --lat (required, -90..90), --lon (required, -180..180) and --alt
// (metres, -500..100000, default 0), as readPlace does. Throws ArgError.
GeodeticArgs parseLocation(const ParsedArgs& args);

// The value of an option that must be given; throws ArgError naming it.
std::string requiredOption(const ParsedArgs& args, const std::string& name);

}  // namespace orbilo::cli
