// orbilo-cli declination: the magnetic declination at a place and time.
#include <cmath>
#include <cstdio>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "app/cli/location_args.h"
#include "engine/constants.h"
#include "engine/magnetic_model.h"

namespace orbilo::cli {
namespace {

const char* const kUsage =
    "Usage: orbilo-cli declination --lat DEG --lon DEG [--alt M] --at ISO8601\n"
    "Prints one CSV row with the magnetic declination in degrees, east positive,\n"
    "from the World Magnetic Model 2000 for the day of --at (the Julian date\n"
    "truncated to a whole day number, as the program's cache does).\n";

int runDeclination(const std::vector<std::string>& argv) {
    GeodeticArgs place;
    JulianDate t = 0.0;
    std::vector<OptionDef> defs = locationOptions();
    defs.push_back({"at"});
    const auto done = parseCommandArgs("declination", argv, defs, kUsage, [&](const ParsedArgs& args) {
        if (!args.positional.empty()) throw ArgError("unexpected argument '" + args.positional.front() + "'");
        place = parseLocation(args);
        t = parseIsoTime(requiredOption(args, "at"), "--at");
    });
    if (done) return *done;
    if (!initMagneticModel()) {
        std::fprintf(stderr, "orbilo-cli declination: out of memory for the magnetic model\n");
        return 1;
    }
    const double declination =
        magneticDeclination(place.latitude, place.longitude, place.altitude, static_cast<int>(std::trunc(t)));
    freeMagneticModel();
    std::printf("time_utc,lat_deg,lon_deg,alt_m,declination_deg\n");
    std::printf("%s,%.6f,%.6f,%.1f,%.4f\n", formatIsoTime(t).c_str(), place.latitudeDeg, place.longitudeDeg,
                place.altitudeM, declination * kRadian);
    return 0;
}

const RegisterCommand registration({"declination", "magnetic declination at a place and time", runDeclination});

}  // namespace
}  // namespace orbilo::cli
