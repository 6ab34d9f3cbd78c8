/*
 * Scans a pass in short steps for the times the satellite stands at or above the horizon mask,
 * bisects the two outer crossings and rebuilds the nine samples over what is left. PassProbe does
 * the evaluating: its calls share one observer frame, state and look, which the next call
 * overwrites. The caller's record is written only after the last test, so a false return leaves it
 * as it was.
 */
#include "passes/masked_pass.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/constants.h"
#include "passes/pass_evaluation.h"
#include "passes/pass_visibility.h"

namespace orbilo {
namespace {

// The satellite's look and light at any time of the pass.
class PassProbe {
public:
    PassProbe(const SatPropagator& satellite, const GeoPoint& observer, const HorizonMask& mask, Twilight twilight)
        : propagator_(satellite), mask_(mask), twilight_(twilight) {
        frame_.place = observer;
    }

    // How far above the mask the satellite stands at t (radians).
    double clearance(JulianDate t) {
        evaluate(t);
        return look_.elevation - mask_.elevationAt(look_.azimuth);
    }
    double elevation(JulianDate t) {
        evaluate(t);
        return look_.elevation;
    }
    PassSample sample(JulianDate t) {
        evaluate(t);
        PassSample s = sampleOfState(t, look_, frame_, state_, twilight_);
        // Stored samples do not go below the plain horizon, so the elevation is raised to 0 there.
        if (s.elevation < 0) s.elevation = 0;
        return s;
    }

private:
    void evaluate(JulianDate t) { evaluateLook(look_, frame_, state_, propagator_, t); }

    SatPropagator propagator_;
    ObserverFrame frame_;
    SatState state_;
    LookAngles look_;
    // Held by reference, so the mask must outlive the probe.
    const HorizonMask& mask_;
    Twilight twilight_;
};

// The time within a second of where clearance changes sign between clear
// (at or above the mask) and hidden.
JulianDate narrow(PassProbe& probe, JulianDate clear, JulianDate hidden) {
    // Only the distance between the two times counts, so hidden may lie before clear (a rise) or
    // after it (a set). A bracket of 10 seconds is halved four times, to 0.625 seconds.
    while (std::fabs(clear - hidden) > kOneSecond) {
        const JulianDate mid = (clear + hidden) / 2;
        (probe.clearance(mid) >= 0 ? clear : hidden) = mid;
    }
    return clear;
}

}  // namespace

bool clearMask(PassRecord& pass, const SatPropagator& satellite, const GeoPoint& observer, const HorizonMask& mask,
               const PassSearchSettings& settings) {
    if (mask.empty()) return true;
    PassProbe probe(satellite, observer, mask, settings.twilight);
    const JulianDate start = pass.samples[0].time, end = pass.samples[8].time;

    // The scan: the first and last times found clear, the highest of them.
    JulianDate firstClear = 0, lastClear = 0, beforeFirst = start, afterLast = end, highest = start;
    double highestElevation = -1;
    bool found = false;
    // A pass of 125 seconds gives 13 steps of about 9.6 seconds. At least one step keeps the
    // division by steps defined for a pass of no length.
    const int steps = std::max(1, static_cast<int>(std::ceil((end - start) / kMaskScanStep)));
    JulianDate previous = start;
    bool previousClear = false;
    for (int i = 0; i <= steps; ++i) {
        const JulianDate t = i == steps ? end : start + (end - start) * i / steps;
        const bool clear = probe.clearance(t) >= 0;
        if (clear) {
            if (!found) {
                firstClear = t;
                // Clear at the very start: equal times mark that there is no crossing to narrow.
                beforeFirst = i == 0 ? t : previous;
                found = true;
            }
            lastClear = t;
            // Moves along with lastClear, so a hidden time noted at an earlier gap is replaced
            // once the satellite clears the mask again. The two differ at the end only if a hidden
            // step follows the last clear one.
            afterLast = t;
            const double e = probe.elevation(t);
            if (e > highestElevation) highestElevation = e, highest = t;
        } else if (previousClear) {
            afterLast = t;
        }
        previous = t, previousClear = clear;
    }
    if (!found) return false;
    const JulianDate rise = beforeFirst == firstClear ? firstClear : narrow(probe, firstClear, beforeFirst);
    const JulianDate set = afterLast == lastClear ? lastClear : narrow(probe, lastClear, afterLast);

    const JulianDate culmination = pass.samples[4].time;
    const JulianDate top = culmination >= rise && culmination <= set ? culmination : highest;
    PassRecord masked = pass;
    masked.samples[0] = probe.sample(rise);
    masked.samples[4] = probe.sample(top);
    masked.samples[8] = probe.sample(set);
    // With the rise at minute 0, the top at 8 and the set at 16, samples 1 to 3 fall at 2, 4 and
    // 6, samples 5 to 7 at 10, 12 and 14.
    for (int i = 1; i < 4; ++i) {
        masked.samples[i] = probe.sample(rise + (top - rise) * i / 4);
        masked.samples[4 + i] = probe.sample(top + (set - top) * i / 4);
    }
    double best = 0;
    for (const PassSample& s : masked.samples) best = std::max(best, s.elevation);
    if (best < settings.minCulmination) return false;
    if (settings.mode == PassMode::VisibleOnly) {
        const std::vector<PassSample> samples(std::begin(masked.samples), std::end(masked.samples));
        if (!hasVisibleStretch(samples, settings.minCulmination, [&](JulianDate t) { return probe.sample(t); }))
            return false;
    }
    pass = masked;
    return true;
}

}  // namespace orbilo
