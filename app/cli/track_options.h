#pragma once
// The options of `orbilo-cli track`, read into plain settings.
#include <optional>
#include <string>
#include <vector>

#include "app/cli/args.h"
#include "app/cli/location_args.h"
#include "store/transmitter.h"
#include "tracking/daemon_link.h"
#include "tracking/rig_control.h"
#include "tracking/rotator_control.h"

namespace orbilo::cli {

struct TrackOptions {
    std::string file;
    int norad = 0;
    GeodeticArgs place;
    std::optional<std::string> dataDir;
    std::optional<std::string> transmittersFile;
    std::optional<std::string> transmitterUuid;
    std::optional<double> downlinkHz, uplinkHz;
    std::string mode;  // the radio mode given, else the transmitter's
    std::optional<double> ctcssHz;
    std::optional<DaemonAddress> rig, rot;
    RigSettings rigSettings;
    RotatorSettings rotatorSettings;
    std::optional<std::pair<double, double>> azRange, elRange;  // the user's, degrees
    std::optional<JulianDate> until;
    int passes = 1;
    bool dryRun = false;
    std::optional<JulianDate> start;
    double rate = 1.0;
};

std::vector<OptionDef> trackOptionDefs();
// Throws ArgError.
TrackOptions readTrackOptions(const ParsedArgs& args);

// The rotator's limits: the user's ranges where given, else the daemon's,
// else 0..360 and 0..90, which every rotator turns through.
RotatorLimits rotatorLimitsFor(const TrackOptions& o, const std::optional<RotatorLimits>& daemon);

}  // namespace orbilo::cli
