#pragma once
// The magnetic declination at the observer, cached by its owner, and
// azimuths as the displays show them (from true or magnetic north).
#include "engine/magnetic_model.h"
#include "engine/observer_frame.h"
#include "store/prefs.h"

namespace orbilo {

// The declination computed last, and the program time it was computed for.
struct DeclinationCache {
    double value = 0.0;  // radians east; 0 until first computed
    JulianDate at = 0.0;

    // Recomputes the value when now has moved more than 7 days from at or
    // into another magnetic model's years, or always when force is set: code
    // that changes the observer's location refreshes with force, so that the
    // new place gets its own declination at once. While the magnetic model
    // is not ready the cache stays as it is (the declination stays 0).
    // Returns the value.
    double refresh(const GeoPoint& place, JulianDate now, bool force);
};

// How azimuths are shown: from true north, or from magnetic north with the
// observer's declination (radians east) taken off.
struct NorthReference {
    NorthRef north = NorthRef::True;
    double declination = 0.0;
};
inline NorthReference northReferenceOf(const Prefs& prefs, double declination) {
    return {prefs.northReference(), declination};
}

}  // namespace orbilo
