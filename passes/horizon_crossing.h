#pragma once
// Narrowing a horizon crossing down to a second, shared by the searches for
// low and for high orbits.
#include <algorithm>
#include <cmath>

#include "engine/observer_frame.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"

namespace orbilo {

constexpr double kOneSecondDays = 1.0 / 86400;

// One side of a horizon crossing: a time and the state evaluated there.
struct HorizonPoint {
    JulianDate time = 0;
    LookAngles look;
    ObserverFrame observer;
    SatState satellite;
};

// The reported elevation made continuous across the horizon: below it the
// reported value is the geometric one, which jumps by the refraction at the
// horizon (about 0.6 degrees), so that value is shifted to meet 0 there.
double elevationAcrossHorizon(double reported);

// Narrows the crossing between up (satellite at or above the horizon) and
// down to one second. evaluate(t) evaluates the satellite at t, stores the
// result in up or down by its side and returns whether it is up. Each round
// interpolates the crossing and then tries a point just across it, so that a
// smooth crossing takes about two evaluations; after a few rounds it bisects.
template <typename Evaluate>
void narrowHorizonCrossing(const HorizonPoint& up, const HorizonPoint& down, Evaluate evaluate) {
    constexpr double kProbe = 0.9 * kOneSecondDays;
    for (int round = 0; std::fabs(up.time - down.time) > kOneSecondDays; ++round) {
        const double span = up.time - down.time;
        if (round >= 4) {
            evaluate(down.time + span / 2);
            continue;
        }
        const double pu = elevationAcrossHorizon(up.look.elevation);
        const double pd = elevationAcrossHorizon(down.look.elevation);
        double f = pu > pd ? -pd / (pu - pd) : 0.5;
        f = std::clamp(f, 0.05, 0.95);
        const JulianDate guess = down.time + f * span;
        const bool guessUp = evaluate(guess);
        if (std::fabs(up.time - down.time) <= kOneSecondDays) break;
        // Just across the guess, toward the side it did not land on.
        const double toward = (guessUp ? -1.0 : 1.0) * (span > 0 ? 1.0 : -1.0);
        const JulianDate probe = guess + toward * kProbe;
        const bool inside = (probe - down.time) * (probe - up.time) < 0;
        if (inside) evaluate(probe);
    }
}

}  // namespace orbilo
