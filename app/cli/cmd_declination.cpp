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
    "Usage: orbilo-cli declination --lat DEG --lon DEG [--alt M] --at TIME\n"
    "\n"
    "  --lat DEG, --lon DEG   the place, degrees north and east (-90..90, -180..180)\n"
    "  --alt M                height in metres (-500..100000, default 0)\n"
    "  --at TIME              the moment, UTC in ISO 8601 (2026-11-10T18:00:00Z or 2026-11-10)\n"
    "\n"
    "Prints one CSV row:\n"
    "  time_utc,lat_deg,lon_deg,alt_m,declination_deg,model\n"
    "the magnetic declination in degrees, east positive, for the day of --at (the\n"
    "Julian date truncated to a whole day number, as the program's cache does), and\n"
    "the World Magnetic Model used for that time: WMM2000 before 2005, then each\n"
    "later model (WMM2005, WMM2010, WMM2015v2, WMM2020, WMM2025) for the five years\n"
    "from January 1 of its epoch year. From 2030 on WMM2025 is carried on past its\n"
    "years, and before 2000 WMM2000 is carried back before its epoch, each with a\n"
    "warning on standard error.\n"
    "\n"
    "Exit status: 0; 1 when the model cannot be loaded; 2 for bad arguments; 3 when\n"
    "the output cannot be written.\n";

// Everything that can be wrong with the command line is settled before the model is set up, so bad
// arguments end with status 2 and print no CSV.
int runDeclination(const std::vector<std::string>& argv) {
    GeodeticArgs where;
    JulianDate t = 0.0;
    std::vector<OptionDef> defs = locationOptions();
    defs.push_back({"at"});
    const auto done = parseCommandArgs("declination", argv, defs, kUsage, [&](const ParsedArgs& args) {
        // Only named options are taken; a stray word is refused by name instead of being ignored.
        if (!args.positional.empty()) throw ArgError("unexpected argument '" + args.positional.front() + "'");
        where = parseLocation(args);
        t = parseIsoTime(requiredOption(args, "at"), "--at");
    });
    if (done) return *done;
    if (!initMagneticModel()) {
        std::fprintf(stderr, "orbilo-cli declination: out of memory for the magnetic model\n");
        return 1;
    }
    // The model is chosen by the exact time t, while the field itself is worked out for the whole
    // day number further down.
    const MagneticCoefficients& model = magneticModelAt(t);
    // Being outside the models' years is no error: the warning goes to standard error, the row is
    // still printed on standard output and the status stays 0.
    if (pastNewestMagneticModel(t))
        std::fprintf(stderr,
                     "orbilo-cli declination: warning: %s lies past %d.0, the end of %s's years; "
                     "its secular variation is extrapolated\n",
                     formatIsoTime(t).c_str(), magneticModelEndYear(model), model.name);
    else if (beforeOldestMagneticModel(t))
        std::fprintf(stderr,
                     "orbilo-cli declination: warning: %s lies before %d.0, the start of %s's years; "
                     "its secular variation is extrapolated backwards\n",
                     formatIsoTime(t).c_str(), magneticModelStartYear(), model.name);
    const GeoPoint& place = where.place;
    // Julian days begin at noon, so truncation changes the day at 12:00 UTC, not at midnight:
    // 2000-01-01T06:00 is 2451544.75 and gives 2451544, while 18:00 the same day is 2451545.25 and
    // gives 2451545.
    const double declination = magneticDeclination(model, place.latitudeRad, place.longitudeRad, place.altitudeKm,
                                                   static_cast<int>(std::trunc(t)));
    freeMagneticModel();
    std::printf("time_utc,lat_deg,lon_deg,alt_m,declination_deg,model\n");
    // The place is printed from the degree fields of where; only the declination comes in radians
    // and needs kRadian.
    std::printf("%s,%.6f,%.6f,%.1f,%.4f,%s\n", formatIsoTime(t).c_str(), where.latitudeDeg, where.longitudeDeg,
                where.altitudeM, declination * kRadian, model.name);
    return 0;
}

// The constructor of this namespace-scope object hands over the name, the help line and the
// function; nothing else here refers to runDeclination.
const RegisterCommand registration({"declination", "magnetic declination at a place and time", runDeclination});

}  // namespace
}  // namespace orbilo::cli
