// The pass search of orbits of 225 minutes and more (medium, highly
// elliptical, geosynchronous). For them the least range and the highest
// elevation can lie hours apart, and a pass can last for days, so the
// elevation itself is followed through time: in steps short enough for the
// satellite's motion across the sky not to hide a rise, a set or a crossing
// of the least elevation, with the rise and set narrowed to a second and the
// highest elevation searched around the highest step.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/constants.h"
#include "passes/horizon_crossing.h"
#include "passes/pass_estimates.h"
#include "passes/pass_finder.h"
#include "passes/pass_visibility.h"

namespace orbilo::pass_search_detail {

namespace {

constexpr double kShortestStep = 10.0 / 86400;   // days
constexpr double kLongestStep = 10.0 / 1440;     // days
// The share of the angular distance to the nearest level that matters which
// one step may cover at the present angular speed: room for the speed to
// triple before the step ends.
constexpr double kStepShare = 0.3;
constexpr double kLeastLevelGap = 1.0 * kDegree;
// The highest elevation is searched to this.
constexpr double kPeakTolerance = 5.0 / 86400;  // days

}  // namespace

// The sample of highest elevation between from and to (best, or one found
// higher), by a golden-section search down to tolerance.
PassSample PassFinder::highestBetween(JulianDate from, JulianDate to, const PassSample& best, double tolerance) {
    constexpr double kGolden = 0.6180339887498949;
    PassSample peak = best;
    if (!(to > from)) return peak;
    auto elevationAt = [&](JulianDate t) {
        const PassSample s = sampleAt(t);
        if (s.elevation > peak.elevation) peak = s;
        return s.elevation;
    };
    JulianDate lo = from, hi = to;
    JulianDate x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    double e1 = elevationAt(x1), e2 = elevationAt(x2);
    while (hi - lo > tolerance) {
        if (e1 < e2) {
            lo = x1;
            x1 = x2;
            e1 = e2;
            x2 = lo + kGolden * (hi - lo);
            e2 = elevationAt(x2);
        } else {
            hi = x2;
            x2 = x1;
            e2 = e1;
            x1 = hi - kGolden * (hi - lo);
            e1 = elevationAt(x1);
        }
    }
    return peak;
}

bool PassFinder::findHighOrbitPass(JulianDate t, FillMode& mode, JulianDate& next) {
    const double least = std::max(minCulmination_, kLeastLevelGap);
    // The next step from the state just evaluated: while down, a pass reaching
    // the least elevation must not fit between two steps; while up, neither
    // a set nor a crossing of the least elevation.
    auto stepFrom = [&]() {
        const double e = look_.elevation;
        const double gap = e < 0 ? -e + least : std::min(e, std::fabs(e - minCulmination_)) + kLeastLevelGap;
        const double speed = angularSpeed(observer_, sat_);
        const double step = speed > 0 ? kStepShare * gap / speed : kLongestStep;
        return std::clamp(step, kShortestStep, kLongestStep);
    };
    auto stepTo = [&](JulianDate from) { return std::min(windowEnd_, from + stepFrom()); };
    HorizonPoint up, down;
    auto point = [&](JulianDate at) { return HorizonPoint{at, look_, observer_, sat_}; };
    auto evaluatePoint = [&](JulianDate at) {
        evaluateAt(at);
        return point(at);
    };
    auto restore = [&](const HorizonPoint& p) {
        look_ = p.look;
        observer_ = p.observer;
        sat_ = p.satellite;
    };

    // The start: the search time when up there, otherwise the next rise.
    if (!evaluateAt(t)) return endSearch(windowEnd_);
    PassSample* samples = pass_.samples;
    if (look_.elevation >= 0) {
        samples[0] = stateSample(t);
    } else {
        down = point(t);
        while (look_.elevation < 0) {
            if (t >= windowEnd_) return endSearch(windowEnd_);
            down = point(t);
            t = stepTo(t);
            if (!evaluateAt(t)) return endSearch(windowEnd_);
        }
        up = point(t);
        narrowHorizonCrossing(up, down, evaluatePoint);
        restore(up);
        t = up.time;
        samples[0] = stateSample(t);
    }

    // Steps through the pass from its start to the set or the window end,
    // handing each step's sample to onStep until that returns false; the
    // lighting of a step is needed only to examine the visibility. False when
    // the satellite decayed on the way.
    auto stepSample = [&](JulianDate at) {
        if (visibleOnly_) return stateSample(at);
        PassSample s;
        s.time = at;
        s.elevation = look_.elevation;
        s.azimuth = look_.azimuth;
        return s;
    };
    bool setInside = false;
    auto stepThrough = [&](const std::function<bool(const PassSample&)>& onStep) {
        JulianDate at = samples[0].time;
        setInside = false;
        while (at < windowEnd_) {
            up = point(at);
            at = stepTo(at);
            if (!evaluateAt(at)) return false;
            if (look_.elevation < 0) {
                down = point(at);
                narrowHorizonCrossing(up, down, evaluatePoint);
                restore(up);
                onStep(stepSample(up.time));
                setInside = true;
                return true;
            }
            if (!onStep(stepSample(at))) return true;
        }
        return true;
    };

    // The first time through keeps only what the pass needs, whatever its
    // length: the highest step with its neighbours, the last step, and what
    // the steps show of the visibility.
    const HorizonPoint start = point(samples[0].time);
    PassSample highest = samples[0], beforeHighest = samples[0], afterHighest = samples[0], last = samples[0];
    bool afterKnown = false;
    VisibilityConditions visibility(minCulmination_);
    visibility.add(samples[0]);
    const bool through = stepThrough([&](const PassSample& s) {
        if (!afterKnown) {
            afterHighest = s;
            afterKnown = true;
        }
        if (s.elevation > highest.elevation) {
            beforeHighest = last;
            highest = s;
            afterKnown = false;
        }
        last = s;
        visibility.add(s);
        return true;
    });
    if (!through) return endSearch(windowEnd_);
    if (!afterKnown) afterHighest = highest;
    samples[8] = stateSample(last.time);  // the state is still there
    next = setInside ? down.time : windowEnd_;
    if (next <= start_) next = std::nextafter(start_, windowEnd_ + 1);

    // The highest elevation: a golden-section search between the neighbours
    // of the highest step.
    PassSample peak = highestBetween(beforeHighest.time, afterHighest.time, highest, kPeakTolerance);
    if (peak.time == highest.time && !visibleOnly_) peak = sampleAt(peak.time);  // with its lighting
    if (!(peak.elevation >= minCulmination_)) {
        searchTime_ = next;
        return false;
    }

    const bool atStart = peak.time - samples[0].time <= kPeakTolerance && samples[0].elevation >= peak.elevation - 1e-9;
    const bool atEnd = !setInside && samples[8].time - peak.time <= kPeakTolerance;
    if (atStart) {
        mode = FillMode::fromStart;
    } else if (atEnd) {
        mode = FillMode::towardStart;
    } else {
        samples[4] = peak;
        mode = FillMode::bothHalves;
    }

    if (visibleOnly_) {
        visibility.add(peak);
        // Only when no step is visible but the conditions leave room for a
        // visible stretch between them is the pass gone through again, each
        // step (and the peak in its place) examined as it comes.
        bool visible = visibility.anyVisible();
        if (visibility.mayHideVisibleStretch()) {
            const PassSample end = samples[8];
            restore(start);
            VisibleStretchScan scan(minCulmination_, [this](JulianDate at) { return sampleAt(at); });
            bool peakAdded = false;
            auto examine = [&](const PassSample& s) {
                const EvaluatedState here = saveState();
                if (!peakAdded && peak.time < s.time) {
                    scan.add(peak);
                    peakAdded = true;
                }
                scan.add(s);
                restoreState(here);
                return !scan.found();
            };
            examine(samples[0]);
            stepThrough(examine);
            if (!peakAdded) scan.add(peak);
            visible = scan.found();
            samples[8] = end;
        }
        if (!visible) {
            searchTime_ = next;
            return false;
        }
    }
    return true;
}

}  // namespace orbilo::pass_search_detail
