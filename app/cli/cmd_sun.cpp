// orbilo-cli sun: the Sun's inertial position and ecliptic longitude at a time.
#include <cstdio>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "app/cli/location_args.h"  // requiredOption
#include "engine/constants.h"
#include "engine/sun.h"

namespace orbilo::cli {
namespace {

// Prints a header and one CSV row with the Sun's place at the requested moment. The parsing
// callback fills in the time, and unless parsing already ended the command, longitude, distance
// and position are all computed from that one value.
const char* const kUsage =
    "Usage: orbilo-cli sun --at TIME\n"
    "\n"
    "  --at TIME   the moment, UTC in ISO 8601 (2026-11-10T18:00:00Z or 2026-11-10)\n"
    "\n"
    "Prints one CSV row:\n"
    "  time_utc,jd,x_km,y_km,z_km,apparent_longitude_deg,distance_km\n"
    "the Sun's inertial position (km, true equator and equinox of date), its\n"
    "apparent ecliptic longitude (degrees) and its distance (km).\n"
    "\n"
    "Exit status: 0; 2 for bad arguments; 3 when the output cannot be written.\n";

int runSun(const std::vector<std::string>& argv) {
    JulianDate t = 0.0;
    const auto done = parseCommandArgs("sun", argv, {{"at"}}, kUsage, [&](const ParsedArgs& args) {
        if (!args.positional.empty()) throw ArgError("unexpected argument '" + args.positional.front() + "'");
        t = parseIsoTime(requiredOption(args, "at"), "--at");
    });
    // Must come before any use of t, which is still 0 when parsing ended the command early.
    if (done) return *done;
    const SunEcliptic ecliptic = sunEcliptic(t);
    const Vec3 p = sunPosition(t);
    std::printf("time_utc,jd,x_km,y_km,z_km,apparent_longitude_deg,distance_km\n");
    // The longitude is scaled to the degrees named in the header; position and distance are
    // printed as they come, in km.
    std::printf("%s,%.6f,%.3f,%.3f,%.3f,%.6f,%.3f\n", formatIsoTime(t).c_str(), t, p.x, p.y, p.z,
                ecliptic.longitude * kRadian, ecliptic.distance);
    return 0;
}

const RegisterCommand registration({"sun", "the Sun's position and distance at a time", runSun});

}  // namespace
}  // namespace orbilo::cli
