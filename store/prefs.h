#pragma once
// The preferences record: 144 bytes, version 7, stored byte for byte in
// "obPrefs.dat" behind a 2-byte file version.
#include <cstddef>
#include <cstdint>

#include "engine/time_base.h"
#include "store/settings_types.h"

namespace orbilo {

struct Prefs {
    int16_t version = 7;
    uint8_t pad0[2] = {};
    int32_t reserved1 = 1;
    int32_t northRef = 0;             // 0 true north, 1 magnetic north
    int32_t trackedSats = 1;          // 1..20
    int32_t calcInterval = 2;         // seconds, 1..30
    int32_t mapOrbitCurrentOnly = 1;
    int32_t mapInfoMode = 0;          // 0 sub-point, 1 azimuth/range/range rate
    int32_t mapFootprint = 1;
    int32_t reserved2 = 0;
    int32_t skyInvertEW = 0;
    int32_t skyTrackCurrentOnly = 1;
    uint8_t pad1[4] = {};
    double passFrom = 0.0;            // Julian dates
    double passThru = 0.0;
    double minCulmination = 0.17453292;  // radians
    int32_t passSearch = 1;           // 0 all passes, 1 visible only
    int32_t twilight = 2;             // 1 civil, 2 nautical, 3 astronomical
    int32_t alwaysClearPasses = 1;
    int32_t reserved3 = 0;
    int32_t sysTzMode = 0;            // 0 system clock, 1 location, 2 GMT, 3 manual
    uint8_t pad2[4] = {};
    double sysTzOffset = 0.0;         // hours east, -13..13
    int32_t dispTzMode = 1;
    uint8_t pad3[4] = {};
    double dispTzOffset = 0.0;
    uint8_t reserved4[8] = {};
    uint8_t reserved5[8] = {};
    int16_t curLocation = 0;
    uint8_t pad4[2] = {};
    int32_t xButton = 0;              // 0 minimising exits, 1 it keeps running

    // Every field to its default; the pass window is the hour from now (program time).
    void setDefaults(JulianDate now);
    // Overlays the record from the file. True when the file was read and its
    // version was 6 or 7; any other version is announced and leaves the record.
    bool load();
    // Writes version 7 to the file; on failure the old file stays (false).
    bool save();

    // The stored choices as the interfaces take them. A stored value outside
    // the choices reads as the program has always treated it: true north,
    // all passes, the location's zone, the sub-point panel; a twilight
    // outside the three keeps its value, which the daylight test measures
    // from the horizon.
    NorthRef northReference() const { return northRef == 1 ? NorthRef::Magnetic : NorthRef::True; }
    PassMode passMode() const { return passSearch == 1 ? PassMode::VisibleOnly : PassMode::All; }
    Twilight twilightLevel() const { return static_cast<Twilight>(twilight); }
    MapInfoMode mapInfo() const { return mapInfoMode == 1 ? MapInfoMode::Look : MapInfoMode::SubPoint; }
    TimeZoneMode clockZoneMode() const { return zoneModeOf(sysTzMode); }
    TimeZoneMode displayZoneMode() const { return zoneModeOf(dispTzMode); }

    void setNorthReference(NorthRef n) { northRef = n == NorthRef::Magnetic ? 1 : 0; }
    void setPassMode(PassMode m) { passSearch = m == PassMode::VisibleOnly ? 1 : 0; }
    void setTwilightLevel(Twilight t) { twilight = static_cast<int32_t>(t); }
    void setMapInfo(MapInfoMode m) { mapInfoMode = m == MapInfoMode::Look ? 1 : 0; }
    void setClockZoneMode(TimeZoneMode m) { sysTzMode = static_cast<int32_t>(m); }
    void setDisplayZoneMode(TimeZoneMode m) { dispTzMode = static_cast<int32_t>(m); }

    static TimeZoneMode zoneModeOf(int32_t stored) {
        switch (stored) {
            case 0: return TimeZoneMode::SystemClock;
            case 2: return TimeZoneMode::Gmt;
            case 3: return TimeZoneMode::Manual;
            default: return TimeZoneMode::Location;
        }
    }
};

inline constexpr const char* kPrefsFileName = "obPrefs.dat";

static_assert(sizeof(Prefs) == 144);
static_assert(offsetof(Prefs, version) == 0);
static_assert(offsetof(Prefs, reserved1) == 4);
static_assert(offsetof(Prefs, northRef) == 8);
static_assert(offsetof(Prefs, trackedSats) == 12);
static_assert(offsetof(Prefs, calcInterval) == 16);
static_assert(offsetof(Prefs, mapOrbitCurrentOnly) == 20);
static_assert(offsetof(Prefs, mapInfoMode) == 24);
static_assert(offsetof(Prefs, mapFootprint) == 28);
static_assert(offsetof(Prefs, reserved2) == 32);
static_assert(offsetof(Prefs, skyInvertEW) == 36);
static_assert(offsetof(Prefs, skyTrackCurrentOnly) == 40);
static_assert(offsetof(Prefs, passFrom) == 48);
static_assert(offsetof(Prefs, passThru) == 56);
static_assert(offsetof(Prefs, minCulmination) == 64);
static_assert(offsetof(Prefs, passSearch) == 72);
static_assert(offsetof(Prefs, twilight) == 76);
static_assert(offsetof(Prefs, alwaysClearPasses) == 80);
static_assert(offsetof(Prefs, reserved3) == 84);
static_assert(offsetof(Prefs, sysTzMode) == 88);
static_assert(offsetof(Prefs, sysTzOffset) == 96);
static_assert(offsetof(Prefs, dispTzMode) == 104);
static_assert(offsetof(Prefs, dispTzOffset) == 112);
static_assert(offsetof(Prefs, reserved4) == 120);
static_assert(offsetof(Prefs, reserved5) == 128);
static_assert(offsetof(Prefs, curLocation) == 136);
static_assert(offsetof(Prefs, xButton) == 140);

}  // namespace orbilo
