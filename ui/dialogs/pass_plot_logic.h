#pragma once
// What the pass plot and the pass details show of a pass, from its stored
// samples only: the plot's scene and the details table's texts.
#include <array>
#include <string>

#include "engine/time_base.h"
#include "passes/pass_record.h"
#include "store/prefs.h"
#include "store/sat_record.h"
#include "store/declination.h"
#include "store/settings_types.h"
#include "ui/draw/draw_pass_plot.h"

namespace orbilo {

double shownAzimuth(double azimuth, const NorthReference& north);

struct PassPlotInputs {
    const PassRecord* pass = nullptr;      // none: the current pass cannot be read
    const SatRecord* satellite = nullptr;  // none: the satellite is no longer known
    JulianDate now = 0.0;                  // program time
    double zoneHours = 0.0;                // display time zone
    NorthReference north;
    SkyOrientation orientation;
    const Sprite* sprite = nullptr;
};

// The inputs with the north reference and the orientation from the
// preferences, the plot's rotation and the declination at the observer now.
PassPlotInputs passPlotInputsFrom(const PassRecord* pass, const SatRecord* satellite, JulianDate now,
                                  double zoneHours, const Prefs& prefs, double skyRotation, double declination,
                                  const Sprite* sprite);

PassPlotScene passPlotScene(const PassPlotInputs& in);

// Where the satellite is at t, interpolated along the great circle between
// the samples around it, when t lies strictly inside the pass.
struct PassPosition {
    bool inside = false;
    SkyDirection direction;  // azimuth as shown, in [0, 2 pi)
    bool lit = false;
};
PassPosition passPositionAt(const PassRecord& pass, JulianDate t, const NorthReference& north);

// The nine rows of the details table.
struct PassDetailRow {
    std::string time;       // "mm.dd hh:mm:ss", seconds truncated
    std::string elevation;  // whole degrees, the half degree added before rounding
    std::string azimuth;    // likewise, as shown
    char lighting = 'N';    // 'D' daylight, 'V' visible (sunlit), 'N' neither
};
struct PassDetails {
    std::string title;  // "name (catalogue number)"; empty for an unknown satellite
    std::array<PassDetailRow, kPassSamples> rows;
};
PassDetails passDetails(const PassRecord& pass, const SatRecord* satellite, double zoneHours,
                        const NorthReference& north);

}  // namespace orbilo
