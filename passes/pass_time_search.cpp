// The time searches of the pass search: culmination by the sign of the range
// rate, rise and set by the sign of the elevation, and the times of the
// intermediate samples.
#include <algorithm>
#include <cmath>

#include "engine/constants.h"
#include "passes/pass_evaluation.h"
#include "passes/pass_estimates.h"
#include "passes/pass_search.h"
#include "passes/horizon_crossing.h"

namespace orbilo {

namespace {

constexpr double kTwoMinutes = 0.0013888888;      // days
constexpr double kTwoSeconds = 2.3148e-05;        // days
constexpr double kLowOrbitPeriod = 0.125;         // days
constexpr double kEstimateMargin = 0.17453292;    // ten degrees
constexpr double kTwoDegrees = 0.034906584;
constexpr double kFiveDegrees = 0.08726646;

}  // namespace

JulianDate findClosestApproach(ObserverFrame& observer, SatState& satellite, SatPropagator& propagator,
                               JulianDate t, JulianDate windowEnd, double minCulmination) {
    const double relPeriod = relativePeriod(propagator.elements());
    evaluateGeometry(observer, satellite, propagator, t);
    double rate = rangeRate(observer, satellite);

    // Receding: coarse steps until it approaches again. A rate that is not a
    // number counts as receding, so the search runs on to the window end
    // instead of stalling.
    if (!(rate <= 0)) {
        const double step1 = std::min(0.45 * relPeriod, 0.25);
        do {
            t += step1;
            if (t > windowEnd) {
                // Evaluated there, so that the caller's look angles belong to the time returned.
                evaluateGeometry(observer, satellite, propagator, windowEnd);
                return windowEnd;
            }
            evaluateGeometry(observer, satellite, propagator, t);
            rate = rangeRate(observer, satellite);
        } while (!(rate <= 0));
    }

    // Approaching: finer steps until it recedes; the last step stops at the window end.
    double step2 = std::min(0.25 * relPeriod, 0.125);
    if (rate < 0) {
        do {
            t += step2;
            if (t > windowEnd) {
                step2 -= t - windowEnd;
                t = windowEnd;
            }
            evaluateGeometry(observer, satellite, propagator, t);
            rate = rangeRate(observer, satellite);
            if (t >= windowEnd && !(rate >= 0)) return windowEnd;
        } while (!(rate >= 0));
    }

    // The least range now lies between low and high.
    double low = t - step2;
    double high = t;

    if (relPeriod < kLowOrbitPeriod) {
        // Best elevation this approach can give, with ten degrees of margin.
        const double best = elevationAtGroundAngle(perigeeRadius(propagator.elements(), propagator.state()),
                                                   angleFromOrbitPlane(satellite, observer) - kEstimateMargin);
        if (best < minCulmination) return t;
    }

    JulianDate mid = t;
    auto bisectTo = [&](double tolerance) {
        while (high - low > tolerance) {
            mid = (low + high) / 2;
            evaluateGeometry(observer, satellite, propagator, mid);
            if (rangeRate(observer, satellite) < 0)
                low = mid;
            else
                high = mid;
            if (low > windowEnd) return false;
        }
        return true;
    };

    // Past the window end: evaluated there, so that the state belongs to the
    // time returned.
    auto atWindowEnd = [&] {
        evaluateGeometry(observer, satellite, propagator, windowEnd);
        return windowEnd;
    };
    if (!bisectTo(kTwoMinutes)) return atWindowEnd();
    // Refined further only when the satellite is up: below the horizon two
    // minutes are enough to reject the candidate.
    LookAngles look;
    lookAngles(look, observer, satellite);
    if (look.elevation > 0 && !bisectTo(kTwoSeconds)) return atWindowEnd();
    return mid;
}

// The half-pass estimate bounds the rise and set searches; for slow orbits,
// seen for many hours, it can fall short. While the satellite is still up at
// the far end, the bracket is widened (doubling each time) up to the bound,
// so that the search ends at a true crossing, not inside the pass. The
// crossing is then narrowed to a second by interpolation.
namespace {

// Where the satellite crosses the horizon, seen from its culmination (at tc,
// with look) and one point below the horizon: along the track the ground
// angle grows about evenly with time, and the ground angle to the observer
// follows from the elevation and the satellite's distance. 0 when the
// figures give no time.
JulianDate crossingFromCulmination(JulianDate tc, const LookAngles& atCulmination, const HorizonPoint& up,
                                   const HorizonPoint& down) {
    if (up.time != tc) return 0;
    const SatState& s = up.satellite;
    const double a = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z) / kEarthRadiusKm;
    auto groundAngle = [a](double reported) {
        const double e = elevationAcrossHorizon(reported) + horizonGeometricElevation();
        return groundAngleAtElevation(e, a);
    };
    const double cosCross = std::cos(groundAngle(atCulmination.elevation));
    const double alongDown = std::acos(std::clamp(std::cos(groundAngle(down.look.elevation)) / cosCross, -1.0, 1.0));
    const double alongHorizon = std::acos(std::clamp(std::cos(groundAngle(0)) / cosCross, -1.0, 1.0));
    const JulianDate t = tc + (down.time - tc) * alongHorizon / alongDown;
    return std::isfinite(t) ? t : 0;
}

// From inside (the satellite up there, its state current on entry) toward
// bound: the last time found up before the crossing, with its state; bound
// when the satellite stays up until then.
JulianDate findHorizonCrossing(LookAngles& look, ObserverFrame& observer, SatState& satellite,
                               SatPropagator& propagator, JulianDate inside, JulianDate bound, double halfPass) {
    const double direction = bound >= inside ? 1.0 : -1.0;
    const LookAngles culminationLook = look;
    HorizonPoint up{inside, look, observer, satellite};
    HorizonPoint down;
    auto evaluate = [&](JulianDate t) {
        evaluateLook(look, observer, satellite, propagator, t);
        return HorizonPoint{t, look, observer, satellite};
    };
    auto restoreUp = [&] {
        look = up.look;
        observer = up.observer;
        satellite = up.satellite;
        return up.time;
    };

    // At least a minute, so that a degenerate estimate still moves outward.
    double reach = std::max(1.5 * halfPass, kOneMinute);
    for (;;) {
        if (up.time == bound) {
            // Up all the way: the bound, with the state there.
            return restoreUp();
        }
        const JulianDate far = direction > 0 ? std::min(bound, up.time + reach) : std::max(bound, up.time - reach);
        const HorizonPoint point = evaluate(far);
        keepBySide(up, down, point);
        if (point.look.elevation < 0) break;
        reach *= 2;
    }
    narrowHorizonCrossing(up, down, evaluate, crossingFromCulmination(inside, culminationLook, up, down));
    return restoreUp();
}

}  // namespace

JulianDate findRise(LookAngles& look, ObserverFrame& observer, SatState& satellite, SatPropagator& propagator,
                    JulianDate culmination, JulianDate lowerBound, double halfPass) {
    return findHorizonCrossing(look, observer, satellite, propagator, culmination, lowerBound, halfPass);
}

JulianDate findSet(LookAngles& look, ObserverFrame& observer, SatState& satellite, SatPropagator& propagator,
                   JulianDate culmination, JulianDate upperBound, double halfPass) {
    return findHorizonCrossing(look, observer, satellite, propagator, culmination, upperBound, halfPass);
}

JulianDate sampleTimeBetween(const PassSample& higher, const PassSample& lower, double aodp) {
    const double eH = higher.elevation;
    double eL = lower.elevation;
    if (eL < kTwoDegrees) eL = kTwoDegrees;
    if (eL < kFiveDegrees) eL = kFiveDegrees;
    const double eM = (eH + eL) / 2;

    auto groundAngle = [aodp](double e) { return groundAngleAtElevation(e, aodp); };
    double f = (groundAngle(eM) - groundAngle(eL)) / (groundAngle(eH) - groundAngle(eL));
    // Equal elevations after the floor (or figures that are not numbers)
    // leave no ground distance to divide: halfway in time then.
    if (!std::isfinite(f)) f = 0.5;
    return lower.time + f * (higher.time - lower.time);
}

}  // namespace orbilo
