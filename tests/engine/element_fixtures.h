/*
 * Turns orbit figures in degrees and revolutions a day into an element set in radians and radians
 * a minute, initialises a propagator on it and measures the states it gives. OrbitParams goes
 * through makeElements into a Satellite, whose at() is then asked for times counted from the
 * epoch.
 */
#pragma once
// Element sets for propagation tests, built from the quantities a test cares
// about, and a satellite that owns its PropState and DeepState together.
#include <cmath>

#include "engine/constants.h"
#include "engine/element_set.h"
#include "engine/propagator.h"
#include "engine/time_base.h"

namespace orbilo::test {

// The defaults give a low near-Earth orbit, so a test sets only the values it depends on.
struct OrbitParams {
    double revPerDay = 15.5;
    double eccentricity = 0.001;
    double inclinationDeg = 51.6;
    double raanDeg = 120.0;
    double argPerigeeDeg = 90.0;
    double meanAnomalyDeg = 30.0;
    double bstar = 1e-4;
};

inline ElementSet makeElements(const OrbitParams& o) {
    ElementSet el;
    el.noradId = 99999;
    el.epochYear = 2026;
    el.epochDay = 314.5;
    el.epochJd = julianFromYearDay(el.epochYear, el.epochDay);
    el.bstar = o.bstar;
    el.inclination = o.inclinationDeg * kDegree;
    el.raan = o.raanDeg * kDegree;
    el.eccentricity = o.eccentricity;
    el.argPerigee = o.argPerigeeDeg * kDegree;
    el.meanAnomaly = o.meanAnomalyDeg * kDegree;
    // Revolutions a day to radians a minute, the factor being close to 2π/1440: 15.5 becomes about
    // 0.0676.
    el.meanMotion = o.revPerDay * 0.004363323125;
    return el;
}

struct Satellite {
    ElementSet elements;
    DeepState deep;
    PropState state;
    int initResult = -1;

    explicit Satellite(const ElementSet& el) : elements(el) {
        // The state points into this same object, which is why copying is deleted: a copy's state
        // would still use the original's deep.
        state.deepState = &deep;
        initResult = initPropagator(state, elements);
    }
    explicit Satellite(const OrbitParams& o) : Satellite(makeElements(o)) {}
    Satellite(const Satellite&) = delete;
    Satellite& operator=(const Satellite&) = delete;

    // Propagates to tsince minutes from the epoch.
    SatState at(double tsince, int* status = nullptr) {
        SatState s;
        // The state is returned whatever the result code, so a test that cares passes status.
        const int result = propagate(elements, state, s, elements.epochJd + tsince / 1440.0);
        if (status) *status = result;
        return s;
    }
};

inline double radiusKm(const SatState& s) { return std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z); }
inline double speedKms(const SatState& s) { return std::sqrt(s.vx * s.vx + s.vy * s.vy + s.vz * s.vz); }
inline double distanceKm(const SatState& a, const SatState& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}
inline bool allFinite(const SatState& s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && std::isfinite(s.vx) &&
           std::isfinite(s.vy) && std::isfinite(s.vz);
}

}  // namespace orbilo::test
