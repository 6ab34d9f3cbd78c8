#pragma once
// Cheap geometric estimates and lighting tests behind the pass search: can
// the satellite ever be seen high enough, how long can a pass last, when does
// it come back, is the observer's sky dark, and the two skips over daylight
// and deep night. Angles are radians, times days, distances km.
#include "engine/element_set.h"
#include "engine/observer_frame.h"
#include "engine/propagator.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"
#include "engine/vec3.h"
#include "store/settings_types.h"

namespace orbilo {

// Distances from the Earth's centre of the orbit's highest and lowest points.
double apogeeRadius(const ElementSet& elements, const PropState& propState);
double perigeeRadius(const ElementSet& elements, const PropState& propState);

// False when the satellite can never be seen at leastElevation or higher from
// the observer's latitude (also when the whole orbit lies inside the Earth).
bool canReachMinElevation(const ObserverFrame& observer, const ElementSet& elements, const PropState& propState,
                          double leastElevation);

// The greatest half-duration of a pass: the time the sub-satellite point
// needs to cross the largest footprint radius where the track meets the
// observer's latitude.
double halfPassDuration(const ObserverFrame& observer, const ElementSet& elements, const PropState& propState);

// Time between successive approaches, at most one day.
double relativePeriod(const ElementSet& elements);

// Where to search after a pass or a rejected candidate whose reference time is t.
JulianDate nextSearchStart(JulianDate t, double relPeriod, double halfPass);

// Dark is below the twilight's depression; a value outside the enumeration
// (a damaged preferences file) counts from the horizon.
bool observerInDaylight(const Vec3& observerPosition, const Vec3& sunPosition, Twilight twilight);

// The Sun's elevation above the observer's geocentric horizon plane.
double sunElevation(const Vec3& observerPosition, const Vec3& sunPosition);

// Below this Sun elevation no satellite of the orbit can be both at
// leastElevation or higher and in sunlight. observerRadius is the Earth
// radius plus the observer's altitude.
double minSunElevationForLitSatellite(double leastElevation, double apogeeRadiusKm, double observerRadius);

// The last moment (to within a minute) before the observer's sky turns dark,
// with the Sun held at sunPosition, stepping 3 hours at a time; windowEnd
// when it stays light until then. Leaves the observer frame at the last time
// tried.
JulianDate skipToDarkness(ObserverFrame& observer, const Vec3& sunPosition, JulianDate t, JulianDate windowEnd,
                          Twilight twilight);

// The same for the last moment before the Sun's elevation reaches threshold.
JulianDate skipToSunThreshold(ObserverFrame& observer, const Vec3& sunPosition, JulianDate t, JulianDate windowEnd,
                              double threshold);

// Rate of change of the observer-satellite distance; positive when receding.
double rangeRate(const ObserverFrame& observer, const SatState& satellite);

// Angular speed of the satellite across the observer's sky, radians per day.
double angularSpeed(const ObserverFrame& observer, const SatState& satellite);

// The observer's angular distance from the satellite's orbital plane; NaN
// when the observer lies farther from the Earth's centre than the Earth radius
// in the direction of the orbit normal.
double angleFromOrbitPlane(const SatState& satellite, const ObserverFrame& observer);

// Elevation of a satellite at satelliteDistance (km from the Earth's centre)
// seen from a point groundAngle away from the sub-satellite point.
double elevationAtGroundAngle(double satelliteDistance, double groundAngle);

// Ground angle from the sub-satellite point at which a satellite at
// radiusInEarthRadii is seen at elevation.
double groundAngleAtElevation(double elevation, double radiusInEarthRadii);

}  // namespace orbilo
