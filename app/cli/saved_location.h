#pragma once
// --location NAME --data-dir DIR: a location of the program's location list,
// as an alternative to --lat, --lon and --alt.
#include <vector>

#include "app/cli/args.h"
#include "app/cli/location_args.h"

namespace orbilo::cli {

// --location and --data-dir for parseArgs.
std::vector<OptionDef> savedLocationOptions();

// The place of --location (its name matched without regard to case) in the
// location file of --data-dir, or of --lat/--lon/--alt. Throws ArgError when
// both or neither are given, or the name is not in the file.
GeodeticArgs parsePlace(const ParsedArgs& args);

}  // namespace orbilo::cli
