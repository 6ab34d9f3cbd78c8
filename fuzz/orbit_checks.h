#pragma once
// What the fuzz targets ask of every satellite they get from outside input:
// it propagates to times near and far from its epoch in bounded time, with
// finite positions when it has one and the Earth's centre at rest when it
// has none; the pass search over a day ends with passes of sound samples;
// and the tracking computations give finite map and sky points.
#include <cmath>

#include "engine/constants.h"
#include "engine/sat_propagator.h"
#include "fuzz/fuzz_failure.h"
#include "passes/window_passes.h"
#include "store/sat_record.h"
#include "tracking/footprint.h"
#include "tracking/ground_track.h"
#include "tracking/sky_track.h"
#include "tracking/slot_propagation.h"

namespace orbilo::fuzz {

// Minutes from the epoch: the first orbits, days, years, and the model's limit and past it.
constexpr double kMinutesFromEpoch[] = {0.0, 1.0, -1.0, 95.0, 1440.0, -1440.0, 43200.0, 525960.0, -5259600.0,
                                        kMaxPropagationMinutes, -kMaxPropagationMinutes, 2 * kMaxPropagationMinutes};
// A moment the program may be set to, whatever the epoch.
constexpr JulianDate kProgramTime = 2461355.0;  // 2026 November 10, 12 h

inline ObserverFrame fuzzObserver() {
    ObserverFrame observer;
    observer.place.latitudeRad = 50.1 * kDegree;
    observer.place.longitudeRad = 14.4 * kDegree;
    observer.place.altitudeKm = 0.3;
    return observer;
}

inline bool finite(double v) { return std::isfinite(v); }

inline void checkState(const SatState& s, int status) {
    const double v[] = {s.x, s.y, s.z, s.vx, s.vy, s.vz};
    for (double x : v) {
        if (!finite(x)) fuzzFailure("orbit: a position or velocity that is not finite");
        if (status != kPropagateOk && x != 0.0) fuzzFailure("orbit: a failed propagation left a position");
    }
    if (status != kPropagateOk && status != kPropagateDecayed && status != kPropagateFailed)
        fuzzFailure("orbit: an unknown propagation result");
}

inline void checkPropagation(const ElementSet& elements) {
    SatPropagator satellite;
    if (satellite.init(elements) != 0) fuzzFailure("orbit: a satellite that cannot be initialised");
    SatState s;
    for (double minutes : kMinutesFromEpoch) {
        const int status = satellite.propagate(elements.epochJd + minutes / 1440.0, s);
        checkState(s, status);
    }
    checkState(s, satellite.propagate(kProgramTime, s));
}

// Sound numbers only: for orbits that cannot exist (a perigee below the
// ground, a mean motion of next to nothing) the samples need not come in
// time order, but they stay near the window, above the horizon and finite.
inline void checkPass(const PassRecord& pass, JulianDate windowStart, JulianDate windowEnd) {
    for (const PassSample& s : pass.samples) {
        if (!(s.time >= windowStart - 1.0 && s.time <= windowEnd + 1.0))
            fuzzFailure("orbit: a pass sample far outside its window");
        if (!(s.elevation >= 0.0 && s.elevation <= kHalfPi + 1e-9))
            fuzzFailure("orbit: a pass sample below the horizon or past the zenith");
        if (!(s.azimuth >= 0.0 && s.azimuth <= kTwoPi)) fuzzFailure("orbit: an azimuth outside 0..2 pi");
    }
}

// Every pass over a day from each start.
inline void checkPassSearch(const ElementSet& elements, std::initializer_list<JulianDate> windowStarts) {
    PassSearchSettings settings;
    settings.mode = PassMode::All;  // every pass found is sampled in full
    settings.minCulmination = 0.0;
    for (JulianDate start : windowStarts) {
        const JulianDate end = start + 1.0;
        for (const PassRecord& pass : findPassesInWindow(elements, fuzzObserver(), start, end, settings))
            checkPass(pass, start, end);
    }
}

inline void checkMapPoint(const MapPoint& p) {
    if (!finite(p.longitude) || !finite(p.latitude)) fuzzFailure("orbit: a map point that is not finite");
}

// What the tracking engine computes for a slot of the satellite at time t on
// the map and the sky pages, over enough updates to fill the tracks.
inline void checkTracking(const SatRecord& record, JulianDate t) {
    TrackSlot slot;
    slot.sat = record;
    initSlotPropagator(slot);
    if (!propagateSlot(slot, t, slot.state)) return;
    slot.time = t;
    slot.valid = true;
    geodeticFromEci(slot.subPoint, slot.state, t);
    computeFootprint(slot.subPoint, slot.footprint);
    for (const MapPoint& p : slot.footprint) checkMapPoint(p);

    ObserverFrame observer = fuzzObserver();
    observerEci(observer, t);
    for (int update = 0; update < kGroundTrackCentre + 1; ++update) {
        updateGroundTrack(slot, t);
        if (update < kSkyTrackEntries) updateSkyTrack(slot, observer);
    }
    const GroundTrack& track = slot.groundTrack;
    if (track.count < 0 || track.count > kGroundTrackPoints || (track.count > 0 && track.count % 2 == 0))
        fuzzFailure("orbit: ground track count");
    for (int j = 0; j < track.count; ++j) checkMapPoint(track.points[kGroundTrackCentre - track.count / 2 + j]);
    if (slot.skyTrack.count < 0 || slot.skyTrack.count > kSkyTrackEntries) fuzzFailure("orbit: sky track count");
    for (int i = 0; i < slot.skyTrack.count; ++i) {
        const LookAngles& look = slot.skyTrack.entries[i].look;
        if (!finite(look.elevation) || !finite(look.azimuth)) fuzzFailure("orbit: a sky track point not finite");
    }
}

}  // namespace orbilo::fuzz
