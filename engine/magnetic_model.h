#pragma once
// Magnetic declination from the World Magnetic Model 2000, degree 12.
// The work tables live from initMagneticModel to freeMagneticModel.

namespace orbilo {

// Builds the work tables; false when they cannot be allocated. Calling it
// again while the tables exist does nothing and returns true.
bool initMagneticModel();
void freeMagneticModel();
bool magneticModelReady();

// Declination (radians, east positive) at a geodetic point (radians, km) on a
// day number (a Julian date truncated to a whole number). The secular
// variation is applied linearly for any date. Without the work tables the
// result is 0, which makes magnetic azimuths equal to true ones.
double magneticDeclination(double latitude, double longitude, double altitudeKm, int day);

}  // namespace orbilo
