#pragma once
// Magnetic declination from the World Magnetic Models, degree 12: WMM2000 for
// every date before 2005.0, then each later model for the five years from its
// epoch, and the newest one also past its five years.
// The work tables live from initMagneticModel to freeMagneticModel.
#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "engine/wmm_coefficients.h"

namespace orbilo {

// Builds the work tables; false when they cannot be allocated. Calling it
// again while the tables exist does nothing and returns true.
bool initMagneticModel();
void freeMagneticModel();
bool magneticModelReady();

// The model used at time t (UTC). A model's years start on January 1 of its
// epoch year at 0 h UTC: WMM2005 from 2005-01-01T00:00:00Z, and so on.
const MagneticCoefficients& magneticModelAt(JulianDate t);
// The year at whose start the model's five years end (2030 for WMM2025).
int magneticModelEndYear(const MagneticCoefficients& model);
// True from the end of the newest model's years on, where its secular
// variation is carried on past the time it was made for.
bool pastNewestMagneticModel(JulianDate t);
// The year at whose start the oldest model's years begin (2000 for WMM2000).
int magneticModelStartYear();
// True before that, where the oldest model's secular variation is carried
// back before the time it was made for.
bool beforeOldestMagneticModel(JulianDate t);

// Declination (radians, east positive) from the model at a geodetic point
// (radians, km) on a day number (a Julian date truncated to a whole number).
// The secular variation is applied linearly from the model's epoch for any
// date. Without the work tables the result is 0, which makes magnetic
// azimuths equal to true ones.
double magneticDeclination(const MagneticCoefficients& model, double latitude, double longitude, double altitudeKm,
                           int day);

// The declination at a place at time t, from the model of t's years.
double magneticDeclinationAt(const GeoPoint& place, JulianDate t);

// Where azimuths are counted from.
enum class NorthRef { True, Magnetic };

// From magnetic north: az reduced by declination (radians east), in [0, 2π).
// From true north: az unchanged.
double magneticAzimuth(double az, NorthRef north, double declination);

}  // namespace orbilo
