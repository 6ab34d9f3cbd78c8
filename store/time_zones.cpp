/*
 * Picks the hour offset for a zone mode; the clock and the display differ only in which preference
 * pair they pass.
 */
#include "store/time_zones.h"

namespace orbilo {

double zoneHours(TimeZoneMode mode, double manualOffset, const Observer& o) {
    switch (mode) {
        case TimeZoneMode::SystemClock: return o.deviceTzOffset;
        case TimeZoneMode::Gmt: return 0.0;
        case TimeZoneMode::Manual: return manualOffset;
        case TimeZoneMode::Location: break;
    }
    // Location ends up here, as would a value outside the enum, so each path returns an offset.
    return o.location.tzOffset;
}

double clockZoneHours(const Prefs& p, const Observer& o) { return zoneHours(p.clockZoneMode(), p.sysTzOffset, o); }
double displayZoneHours(const Prefs& p, const Observer& o) { return zoneHours(p.displayZoneMode(), p.dispTzOffset, o); }

}  // namespace orbilo
