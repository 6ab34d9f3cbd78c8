/*
 * Fits the general place options to the look-angle commands, keeping the degrees as read beside
 * the GeoPoint made from the same values, so both describe one place.
 */
#include "app/cli/location_args.h"

#include "engine/constants.h"

namespace orbilo::cli {

std::vector<OptionDef> locationOptions() { return placeOptions(); }

std::string requiredOption(const ParsedArgs& args, const std::string& name) { return requiredValue(args, name); }

GeodeticArgs parseLocation(const ParsedArgs& args) {
    GeodeticArgs g;
    const PlaceDegrees place = readPlace(args);
    g.latitudeDeg = place.latitudeDeg;
    g.longitudeDeg = place.longitudeDeg;
    g.altitudeM = place.altitudeM;
    g.place = place.geoPoint();
    return g;
}

}  // namespace orbilo::cli
