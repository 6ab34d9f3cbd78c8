#pragma once
// The magnetic declination at the observer, cached in the Observer record,
// and azimuths as the displays show them (from true or magnetic north).
#include "store/observer.h"
#include "store/prefs.h"
#include "store/settings_types.h"

namespace orbilo {

// Recomputes observer().magDeclination when program time has moved more than
// 7 days from magDeclinationJd or into another magnetic model's years, or
// always when force is set. Code that changes the observer's location calls
// it with force, so that the new place gets its own declination at once.
// While the magnetic model is not ready it leaves the cache alone (the
// declination stays 0 from start-up). This is the one place that reads and
// refreshes the program's declination cache; callers refresh it once per
// tick and hand the value down.
void refreshDeclination(bool force);

// From magnetic north: az reduced by declination (radians east), in [0, 2π).
// From true north: az unchanged.
double magneticAzimuth(double az, NorthRef north, double declination);

// How azimuths are shown: from true north, or from magnetic north with the
// observer's declination (radians east) taken off.
struct NorthReference {
    NorthRef north = NorthRef::True;
    double declination = 0.0;
};
// The preference and the observer's cached declination (refreshDeclination).
inline NorthReference northReferenceOf(const Prefs& prefs, const Observer& observer) {
    return {prefs.northReference(), observer.magDeclination};
}

}  // namespace orbilo
