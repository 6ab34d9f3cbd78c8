#pragma once
// A named observer location (96 bytes, stored byte for byte in "obLocDB.dat")
// and the Observer record of the running program.
#include <cstddef>
#include <cstdint>

namespace orbilo {

struct LocationRecord {
    char16_t name[32] = {};   // UTF-16, NUL-terminated, at most 31 characters
    double latitude = 0.0;    // radians, north positive
    double longitude = 0.0;   // radians, east positive
    double altitude = 0.0;    // km above sea level
    double tzOffset = 0.0;    // hours east of GMT
};

static_assert(sizeof(LocationRecord) == 96);
static_assert(offsetof(LocationRecord, latitude) == 64);
static_assert(offsetof(LocationRecord, longitude) == 72);
static_assert(offsetof(LocationRecord, altitude) == 80);
static_assert(offsetof(LocationRecord, tzOffset) == 88);

struct Observer {
    LocationRecord location;        // copy of the current location
    double magDeclination = 0.0;    // radians
    double magDeclinationJd = 0.0;  // program time of that value
    double skyRotation = 0.0;       // radians, a multiple of pi/2
    int32_t mapZoom = 0;            // 0 or 1
    double deviceTzOffset = 0.0;    // hours east of GMT, read at start-up
};

}  // namespace orbilo
