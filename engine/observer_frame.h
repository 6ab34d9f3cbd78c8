#pragma once
// The observer in the inertial frame, the geodetic point below a satellite,
// and the look angles from the observer to a satellite. The Earth model is
// that of the element sets (WGS-72 radius and flattening).
#include "engine/constants.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"
#include "engine/vec3.h"

namespace orbilo {

constexpr double kEarthFlattening = 3.352779e-3;
constexpr double kEarthEccentricitySq = kEarthFlattening * (2.0 - kEarthFlattening);
constexpr double kOneMinusFlatteningSq = (1.0 - kEarthFlattening) * (1.0 - kEarthFlattening);
constexpr double kEarthRotationRadPerSec = kTwoPi * 1.00273790934 / 86400.0;

// A place on the Earth: an observer, or the point below a satellite.
struct GeoPoint {
    double latitudeRad = 0.0;   // geodetic, north positive
    double longitudeRad = 0.0;  // east positive; [0, 2π) below a satellite (geodeticFromEci)
    double altitudeKm = 0.0;    // above the ellipsoid
};

struct ObserverFrame {
    GeoPoint place;
    double lst = 0.0;        // local sidereal angle, radians
    Vec3 position;           // inertial, km
    Vec3 velocity;           // inertial, km/s: the Earth's rotation only
};

struct LookAngles {
    double elevation = 0.0;  // radians, refracted (see refractedElevation)
    double azimuth = 0.0;    // radians from north through east, [0, 2π)
    double range = 0.0;      // km
    double rangeRate = 0.0;  // km/s, positive when the distance grows
    double geometricElevation = 0.0;  // radians, without refraction: where an antenna points
};

// Reads the frame's place; writes lst, position
// and velocity for time t.
void observerEci(ObserverFrame& frame, JulianDate t);

// The point below the satellite's position at time t. Returns false, and sets
// the point to latitude, longitude and altitude 0, when the position is not
// finite (a failed propagation), so that callers never get NaN.
bool geodeticFromEci(GeoPoint& point, const SatState& state, JulianDate t);

// The same point in closed form (Bowring's formula) for a Greenwich sidereal
// angle worked out once by the caller (siderealAngle(t)): within 1e-8 rad
// (6 cm) of geodeticFromEci's latitude and 1 m of its height up to
// geosynchronous orbits, at a fraction of its cost, for converting a whole
// catalogue at one time.
bool geodeticFromEciClosedForm(GeoPoint& point, const SatState& state, double siderealAngleAtT);

// frame must be current for the time of state.
void lookAngles(LookAngles& out, const ObserverFrame& frame, const SatState& state);

// The elevation reported for a geometric elevation (radians): Sæmundsson's
// refraction when the corrected value is not negative, otherwise the
// geometric value itself. Below -1° the geometric value is returned without
// trying the formula, whose pole near -5.11° would lift satellites far below
// the horizon above it.
double refractedElevation(double geometric);

}  // namespace orbilo
