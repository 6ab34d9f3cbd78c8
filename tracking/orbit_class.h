#pragma once
// Orbit classes for drawing a whole catalogue at a glance, from an element
// set's mean motion and eccentricity:
//   elliptical      eccentricity 0.25 or more (Molniya, transfer orbits);
//   geosynchronous  otherwise, 0.9 to 1.1 revolutions a day (one sidereal day
//                   is 1.0027), geostationary and inclined alike;
//   low             otherwise, more than 11.25 revolutions a day (a period
//                   under 128 minutes, below about 2000 km);
//   medium          the rest: navigation and other circular orbits between,
//                   and the few beyond the geosynchronous band.
#include <cstdint>

#include "engine/element_set.h"

namespace orbilo {

enum class OrbitClass : uint8_t { Low, Medium, Geosynchronous, Elliptical };

inline constexpr int kOrbitClassCount = 4;

OrbitClass orbitClassOf(const ElementSet& elements);

// "Low", "Medium", "Geosynchronous", "Elliptical".
const char* orbitClassName(OrbitClass orbitClass);

}  // namespace orbilo
