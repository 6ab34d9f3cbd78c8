#pragma once
// One satellite's mean elements, in radians and radians per minute. The record
// is stored byte for byte inside the satellite database file, so its layout is fixed.
#include <cstddef>
#include <cstdint>

#include "engine/time_base.h"

namespace orbilo {

struct ElementSet {
    int32_t noradId = 0;
    int16_t launchYear = 0;
    int16_t launchNumber = 0;
    char launchPiece[4] = {};
    int16_t epochYear = 0;
    uint8_t pad0[2] = {};
    double epochDay = 0.0;        // day of year with fraction, 1.0 = January 1 0 h UTC
    JulianDate epochJd = 0.0;
    double meanMotionDot = 0.0;   // (dn/dt)/2, rad/min^2
    double meanMotionDDot = 0.0;  // (d2n/dt2)/6, rad/min^3
    double bstar = 0.0;           // per Earth radius
    double inclination = 0.0;
    double raan = 0.0;
    double eccentricity = 0.0;
    double argPerigee = 0.0;
    double meanAnomaly = 0.0;
    double meanMotion = 0.0;      // rad/min
    int16_t elementSetNo = 0;
    uint8_t pad1[2] = {};
    int32_t revNumber = 0;
};

static_assert(sizeof(ElementSet) == 112);
static_assert(offsetof(ElementSet, noradId) == 0);
static_assert(offsetof(ElementSet, launchYear) == 4);
static_assert(offsetof(ElementSet, launchNumber) == 6);
static_assert(offsetof(ElementSet, launchPiece) == 8);
static_assert(offsetof(ElementSet, epochYear) == 12);
static_assert(offsetof(ElementSet, epochDay) == 16);
static_assert(offsetof(ElementSet, epochJd) == 24);
static_assert(offsetof(ElementSet, meanMotionDot) == 32);
static_assert(offsetof(ElementSet, meanMotionDDot) == 40);
static_assert(offsetof(ElementSet, bstar) == 48);
static_assert(offsetof(ElementSet, inclination) == 56);
static_assert(offsetof(ElementSet, raan) == 64);
static_assert(offsetof(ElementSet, eccentricity) == 72);
static_assert(offsetof(ElementSet, argPerigee) == 80);
static_assert(offsetof(ElementSet, meanAnomaly) == 88);
static_assert(offsetof(ElementSet, meanMotion) == 96);
static_assert(offsetof(ElementSet, elementSetNo) == 104);
static_assert(offsetof(ElementSet, revNumber) == 108);

}  // namespace orbilo
