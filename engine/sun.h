#pragma once
// The Sun's position from a low-precision solar theory, the Earth's shadow
// test and the code that picks a satellite's symbol.
#include "engine/sat_state.h"
#include "engine/time_base.h"
#include "engine/vec3.h"

namespace orbilo {

constexpr double kAstronomicalUnitKm = 149597870.0;
constexpr double kSunMinusEarthRadiusKm = 689621.865;  // 696000 - 6378.135

// The Sun seen from the Earth's centre in ecliptic terms, radians and km.
struct SunEcliptic {
    double longitude = 0.0;  // apparent longitude
    double distance = 0.0;   // Earth–Sun distance, km
    double obliquity = 0.0;  // of the ecliptic
};

SunEcliptic sunEcliptic(JulianDate t);
// Inertial x, y, z in km, the frame of SatState; its length is the distance.
Vec3 sunPosition(JulianDate t);

// 1 when the satellite is in sunlight, 0 in the Earth's shadow cone.
int isSunlit(const Vec3& satellite, const Vec3& sun);
int isSunlit(const SatState& satellite, const Vec3& sun);

// 0 current satellite lit, 1 current eclipsed, 2 other lit, 3 other eclipsed.
int satSymbolCode(int lit, int current);

}  // namespace orbilo
