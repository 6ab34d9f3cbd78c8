#pragma once
// What the desktop window's status bar says, without the toolkit.
#include <string>

#include "engine/time_base.h"
#include "engine/observer_frame.h"
#include "store/sat_record.h"

namespace orbilo {

// "51.4778° N  0.0014° W  47 m".
std::string placeText(const GeoPoint& place);

// A warning when the satellite's elements are older than kStaleElementDays
// whole days by the device clock (UTC), as the satellite list counts age:
// "ISS (ZARYA): elements 20 days old". Empty for fresher elements or no
// satellite.
std::string staleElementsWarning(const SatRecord* satellite, JulianDate deviceUtc);

}  // namespace orbilo
