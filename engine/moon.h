#pragma once
// The Moon's geocentric position from a truncated lunar theory: the mean
// lunar elements and the largest periodic terms of the series for longitude,
// latitude and distance. Good to a few hundredths of a degree, plenty for
// drawing the Moon on the map and the sky plot.
#include "engine/time_base.h"
#include "engine/vec3.h"

namespace orbilo {

// The Moon seen from the Earth's centre in ecliptic terms, radians and km.
struct MoonEcliptic {
    double longitude = 0.0;  // apparent: ecliptic and equinox of date
    double latitude = 0.0;
    double distance = 0.0;   // Earth–Moon centres, km
    double obliquity = 0.0;  // of the ecliptic
};

MoonEcliptic moonEcliptic(JulianDate t);
// Inertial x, y, z in km, the frame of SatState and sunPosition.
Vec3 moonPosition(JulianDate t);

}  // namespace orbilo
