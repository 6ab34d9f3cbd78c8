#pragma once
// Narrowing a horizon crossing down to a second, shared by the searches for
// low and for high orbits.
#include <algorithm>
#include <cmath>

#include "engine/constants.h"
#include "engine/observer_frame.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"

namespace orbilo {

// One side of a horizon crossing: a time and the state evaluated there
// (the observer and satellite may be left empty where not needed).
struct HorizonPoint {
    JulianDate time = 0;
    LookAngles look;
    ObserverFrame observer;
    SatState satellite;
};

// The reported elevation made smooth across the horizon, for interpolating
// the crossing: below the horizon the reported value is the geometric one,
// above it the refracted one, which jumps by the refraction there (about 0.6
// degrees). Above it a refraction that falls off as the refraction does near
// the horizon is taken off again, and the result shifted so that the horizon
// itself lies at 0.
double elevationAcrossHorizon(double reported);

// The geometric elevation at which the reported elevation reaches 0.
double horizonGeometricElevation();

// The time at which a smooth function through three known points (time,
// value) reaches 0, by inverse quadratic interpolation (by the secant of the
// first two when the values do not allow it); NaN when neither works.
JulianDate interpolateZero(const JulianDate (&times)[3], const double (&values)[3], int known);

// Keeps an evaluated point as the side of the crossing it lies on.
inline void keepBySide(HorizonPoint& up, HorizonPoint& down, const HorizonPoint& point) {
    (point.look.elevation >= 0 ? up : down) = point;
}

// Narrows the crossing between up (satellite at or above the horizon) and
// down to one second. evaluate(t) returns the satellite's HorizonPoint at t,
// which replaces up or down by its side. Each
// round interpolates the crossing through the last three points evaluated;
// while that moves far from the newest point it evaluates the guess itself,
// then a point just before and just after it. A smooth crossing takes three
// or four evaluations; after a few rounds the bracket is bisected.
template <typename Evaluate>
void narrowHorizonCrossing(HorizonPoint& up, HorizonPoint& down, Evaluate evaluate, JulianDate firstGuess = 0) {
    constexpr double kBisectTo = 900 * kOneSecond;     // wider brackets are halved first
    constexpr double kNearGuess = 20 * kOneSecond;     // a guess this near the newest point is probed
    constexpr double kHalfProbe = 0.45 * kOneSecond;
    JulianDate times[3] = {down.time, up.time, 0};
    double values[3] = {elevationAcrossHorizon(down.look.elevation), elevationAcrossHorizon(up.look.elevation), 0};
    int known = 2;
    auto evaluateAndKeep = [&](JulianDate t) {
        const HorizonPoint point = evaluate(t);
        keepBySide(up, down, point);
        const double value = elevationAcrossHorizon(point.look.elevation);
        times[2] = times[1], values[2] = values[1];
        times[1] = times[0], values[1] = values[0];
        times[0] = t, values[0] = value;
        known = std::min(known + 1, 3);
    };
    auto inside = [&](JulianDate t) { return (t - down.time) * (t - up.time) < 0; };

    while (std::fabs(up.time - down.time) > kBisectTo) evaluateAndKeep((up.time + down.time) / 2);
    for (int round = 0; std::fabs(up.time - down.time) > kOneSecond; ++round) {
        if (round >= 5) {
            evaluateAndKeep((up.time + down.time) / 2);
            continue;
        }
        JulianDate guess = round == 0 && inside(firstGuess) ? firstGuess : interpolateZero(times, values, known);
        if (!inside(guess)) {
            // Between the bracket's ends in proportion to their values.
            const double pu = elevationAcrossHorizon(up.look.elevation);
            const double pd = elevationAcrossHorizon(down.look.elevation);
            const double f = pu > pd ? std::clamp(-pd / (pu - pd), 0.0, 1.0) : 0.5;
            guess = down.time + f * (up.time - down.time);
        }
        if (std::fabs(guess - times[0]) > kNearGuess) {
            // Still far off: the guess itself, to interpolate from nearer points.
            evaluateAndKeep(guess);
            continue;
        }
        // A point either side of the guess closes the bracket to under a
        // second; an end of the bracket already that near stands for one.
        const double toward = up.time > down.time ? 1.0 : -1.0;
        const bool downNear = std::fabs(guess - down.time) <= kHalfProbe;
        const bool upNear = std::fabs(guess - up.time) <= kHalfProbe;
        if (!downNear && inside(guess - toward * kHalfProbe)) evaluateAndKeep(guess - toward * kHalfProbe);
        if (!upNear && inside(guess + toward * kHalfProbe)) evaluateAndKeep(guess + toward * kHalfProbe);
    }
}

}  // namespace orbilo
