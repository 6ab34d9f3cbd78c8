#pragma once
// One tracked satellite's working record: its propagator, its last computed
// position and everything the map and sky pages draw for it. Copied by value
// (the propagator's copies are independent); a fresh slot is all zeros apart
// from satIndex and sat.
#include <array>
#include <cstdint>

#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"
#include "store/sat_record.h"
#include "tracking/footprint.h"
#include "tracking/map_point.h"

namespace orbilo {

constexpr int kGroundTrackPoints = 33;
constexpr int kGroundTrackCentre = 16;  // points[16 + j] lies at centreTime + j·step

// One orbital period of sub-points centred on the satellite.
struct GroundTrack {
    JulianDate centreTime = 0.0;
    double step = 0.0;  // days between neighbouring points
    int16_t count = 0;  // 0 (empty), 1, 3, ... 33 (complete)
    std::array<MapPoint, kGroundTrackPoints> points{};
};

constexpr int kSkyTrackEntries = 8;

struct SkyTrackEntry {
    JulianDate time = 0.0;
    LookAngles look;
    int32_t sunlit = 0;
};

// The next minutes of the satellite's way across the observer's sky, in time
// order, 2 minutes apart.
struct SkyTrack {
    int16_t count = 0;
    std::array<SkyTrackEntry, kSkyTrackEntries> entries{};
};

struct TrackSlot {
    int16_t satIndex = 0;   // view index in the satellite database
    bool propReady = false;    // propagator initialised for sat.elements
    SatPropagator propagator;
    SatRecord sat;             // copy of the database record
    bool valid = false;        // a position has been computed
    JulianDate time = 0.0;  // program time of the last computation
    SatState state;
    GeoPoint subPoint;
    int16_t footprintCount = 0;  // kFootprintPoints when footprint is current, else 0
    Footprint footprint{};
    LookAngles look;
    int32_t sunlit = 0;
    GroundTrack groundTrack;
    SkyTrack skyTrack;
};

}  // namespace orbilo
