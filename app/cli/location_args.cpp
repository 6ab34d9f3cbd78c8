#include "app/cli/location_args.h"

#include "engine/constants.h"

namespace orbilo::cli {

std::vector<OptionDef> locationOptions() { return {{"lat"}, {"lon"}, {"alt"}}; }

std::string requiredOption(const ParsedArgs& args, const std::string& name) {
    const auto value = args.get(name);
    if (!value) throw ArgError("--" + name + " is required");
    return *value;
}

GeodeticArgs parseLocation(const ParsedArgs& args) {
    GeodeticArgs g;
    g.latitudeDeg = parseNumberInRange(requiredOption(args, "lat"), "--lat", -90.0, 90.0);
    g.longitudeDeg = parseNumberInRange(requiredOption(args, "lon"), "--lon", -180.0, 180.0);
    if (const auto alt = args.get("alt")) g.altitudeM = parseNumber(*alt, "--alt");
    g.place = {g.latitudeDeg * kDegree, g.longitudeDeg * kDegree, g.altitudeM / 1000.0};
    return g;
}

}  // namespace orbilo::cli
