#pragma once
// A named observer location (96 bytes, stored field by field in
// "obLocDB.dat") and the Observer record of the running program.
#include <cstddef>
#include <cstdint>

#include "engine/observer_frame.h"

namespace orbilo {

struct LocationRecord {
    char16_t name[32] = {};  // UTF-16, NUL-terminated, at most 31 characters
    GeoPoint place;          // longitude east positive
    double tzOffset = 0.0;   // hours east of GMT
};

static_assert(sizeof(GeoPoint) == 24);
static_assert(sizeof(LocationRecord) == 96);
static_assert(offsetof(LocationRecord, place) == 64);
static_assert(offsetof(LocationRecord, place) + offsetof(GeoPoint, longitudeRad) == 72);
static_assert(offsetof(LocationRecord, place) + offsetof(GeoPoint, altitudeKm) == 80);
static_assert(offsetof(LocationRecord, tzOffset) == 88);

// The observer as the running program knows it.
struct Observer {
    LocationRecord location;      // copy of the current location
    double deviceTzOffset = 0.0;  // hours east of GMT, read at start-up
};

}  // namespace orbilo
