#include "passes/pass_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/constants.h"
#include "engine/sun.h"
#include "passes/pass_estimates.h"
#include "passes/pass_finder.h"
#include "passes/pass_visibility.h"

namespace orbilo {

namespace pass_search_detail {

namespace {

// High passes of low orbits: near the zenith the elevation falls fast on
// either side of its peak, so the culmination at the least range, found to
// two seconds, is moved to the highest elevation nearby.
constexpr double kHighPass = 50 * kDegree;
constexpr double kNearZenith = 75 * kDegree;
constexpr double kPeakStep = 1.5 * kOneSecond;
constexpr double kNearZenithPeakStep = 0.3 * kOneSecond;

// No orbit outside the Earth comes back this quickly; anything faster would
// make the time steps of the search vanish.
constexpr double kShortestRelativePeriod = kOneMinute;

// The search times a search can start from. Within them a Julian date
// resolves far below the second the search refines to; far beyond them
// (a damaged pass window, the epoch of a garbled element set) neighbouring
// dates lie further apart than that, bisections and steps stop moving, and
// a call would never end.
constexpr JulianDate kEarliestSearchTime = 0.0;
constexpr JulianDate kLatestSearchTime = 1.0e7;  // about AD 22600

}  // namespace

PassFinder::PassFinder(PassRecord& pass, JulianDate& searchTime, JulianDate windowEnd, SatPropagator& satellite,
                       ObserverFrame& observer, const PassSearchSettings& settings)
    : pass_(pass), searchTime_(searchTime), windowEnd_(windowEnd), propagator_(satellite),
      elements_(satellite.elements()), observer_(observer), minCulmination_(settings.minCulmination),
      visibleOnly_(settings.mode == PassMode::VisibleOnly), twilight_(settings.twilight), start_(searchTime) {}

void PassFinder::moveSearchPast(JulianDate x) {
    // nextSearchStart lies after the start of this call; the floor keeps
    // that true whatever the rounding.
    const JulianDate next = nextSearchStart(x, relPeriod_, halfPass_);
    searchTime_ = std::fmax(next, std::nextafter(start_, std::numeric_limits<double>::infinity()));
}

// Visible mode only: moves t past daylight and past a night too deep for any
// satellite of this orbit to be lit high enough. False when that reaches the
// window end (searchTime is then set).
bool PassFinder::skipLighting(JulianDate& t) {
    Vec3 sun = sunPosition(t);
    observerEci(observer_, t);
    if (observerInDaylight(observer_.position, sun, twilight_)) {
        t = skipToDarkness(observer_, sun, t, windowEnd_, twilight_);
        if (t >= windowEnd_) return endSearch(t);
        // A pass can begin up to a half pass before the sky is dark.
        t = std::max(t - halfPass_, start_);
        sun = sunPosition(t);
        observerEci(observer_, t);
    }
    const double threshold = minSunElevationForLitSatellite(minCulmination_, apogeeRadius(elements_, model()),
                                                            kEarthRadiusKm + observer_.place.altitudeKm);
    if (sunElevation(observer_.position, sun) < threshold) {
        t = skipToSunThreshold(observer_, sun, t, windowEnd_, threshold);
        if (t >= windowEnd_) return endSearch(t);
    }
    return true;
}

bool PassFinder::run() {
    if (!(searchTime_ < windowEnd_)) return false;
    if (!(start_ >= kEarliestSearchTime && start_ <= kLatestSearchTime)) return endSearch(windowEnd_);
    if (!canReachMinElevation(observer_, elements_, model(), minCulmination_)) return endSearch(windowEnd_);
    halfPass_ = halfPassDuration(observer_, elements_, model());
    relPeriod_ = relativePeriod(elements_);
    if (std::isnan(halfPass_) || relPeriod_ < kShortestRelativePeriod) return endSearch(windowEnd_);

    JulianDate t = start_;
    if (visibleOnly_ && !skipLighting(t)) return false;

    pass_ = PassRecord{};
    FillMode mode;
    if (model().deep) {
        // Orbits of 225 minutes and more: the elevation is followed through
        // the pass, which examines its own visibility.
        JulianDate next = 0;
        if (!findHighOrbitPass(t, mode, next)) return false;
        return finishPass(mode, false, next);
    }

    if (!findPrincipalSamples(t, mode)) return false;
    const PassSample* samples = pass_.samples;
    if (visibleOnly_) {
        const bool dark = anyPrincipal([](const PassSample& s) { return s.daylight == 0; }, mode);
        const bool lit = anyPrincipal([](const PassSample& s) { return s.sunlit == 1; }, mode);
        if (!dark || !lit) return rejectAt(samples[8].time);
    }
    return finishPass(mode, visibleOnly_, 0);
}

// Fills the intermediate samples (in visible mode rejecting a pass with no
// visible stretch among samples 0, 2, 4, 6 and 8 when checkVisible), and
// stores the pass. The next call starts at next, or after the pass when next is 0.
bool PassFinder::finishPass(FillMode mode, bool checkVisible, JulianDate next) {
    const PassSample* samples = pass_.samples;
    if (!fillIntermediateSamples(mode, checkVisible)) return rejectAt(samples[8].time);
    for (PassSample& s : pass_.samples)
        if (s.elevation < 0) s.elevation = 0;
    pass_.noradId = elements_.noradId;
    if (next > 0)
        searchTime_ = next;
    else
        moveSearchPast(samples[8].time);
    return true;
}

// Samples 0, 4 and 8 of a low orbit, 4 only when the culmination lies inside
// the pass, from the state at t. False when the candidate is rejected
// (searchTime is then set).
bool PassFinder::findPrincipalSamples(JulianDate t, FillMode& mode) {
    PassSample* samples = pass_.samples;
    // A satellite that has come down has no more passes.
    if (!evaluateAt(t)) return endSearch(windowEnd_);
    if (look_.elevation >= 0) {
        samples[0] = stateSample(t);
        if (rangeRate(observer_, sat_) <= 0) {
            // Up and still approaching: the pass starts at the search time.
            const JulianDate tc = findClosestApproach(observer_, sat_, propagator_, t, windowEnd_, minCulmination_);
            lookAngles(look_, observer_, sat_);
            if (!(look_.elevation >= minCulmination_)) return rejectAt(tc);
            if (tc < windowEnd_) {
                const JulianDate peak = culminationAt(tc);
                const JulianDate set = findSet(look_, observer_, sat_, propagator_, peak, windowEnd_, halfPass_);
                samples[8] = stateSample(set);
                mode = FillMode::bothHalves;
            } else {
                samples[8] = stateSample(tc);
                mode = FillMode::towardStart;
            }
        } else {
            // Up and receding: the culmination is past.
            if (!(look_.elevation >= minCulmination_)) return rejectAt(t);
            const JulianDate set = findSet(look_, observer_, sat_, propagator_, t, windowEnd_, halfPass_);
            samples[8] = stateSample(set);
            mode = FillMode::fromStart;
        }
    } else {
        const JulianDate tc = findClosestApproach(observer_, sat_, propagator_, t, windowEnd_, minCulmination_);
        lookAngles(look_, observer_, sat_);
        if (!(look_.elevation >= minCulmination_)) return rejectAt(tc);
        if (tc < windowEnd_) {
            const JulianDate peak = culminationAt(tc);
            // Both searches start from the culmination state.
            const EvaluatedState atCulmination = saveState();
            const JulianDate rise = findRise(look_, observer_, sat_, propagator_, peak, start_, halfPass_);
            samples[0] = stateSample(rise);
            restoreState(atCulmination);
            const JulianDate set = findSet(look_, observer_, sat_, propagator_, peak, windowEnd_, halfPass_);
            samples[8] = stateSample(set);
            mode = FillMode::bothHalves;
        } else {
            // Still rising when the window ends.
            evaluateAt(windowEnd_);
            if (!(look_.elevation > minCulmination_)) return rejectAt(windowEnd_);
            samples[8] = stateSample(windowEnd_);
            const JulianDate rise = findRise(look_, observer_, sat_, propagator_, windowEnd_, start_, halfPass_);
            samples[0] = stateSample(rise);
            mode = FillMode::towardStart;
        }
    }
    return true;
}

// Sample 4 at the culmination found at tc (the state evaluated there). For a
// high pass it moves to the highest elevation nearby: to the vertex of the
// parabola through tc and a point on either side, and once more, closer, for
// a pass near the zenith. Returns its time, with the state left there.
JulianDate PassFinder::culminationAt(JulianDate tc) {
    PassSample& culmination = pass_.samples[4];
    culmination = stateSample(tc);
    if (culmination.elevation < kHighPass) return tc;
    EvaluatedState best = saveState();
    auto sampleKeepingBest = [&](JulianDate t) {
        const PassSample s = sampleAt(t);
        if (s.elevation > culmination.elevation) {
            culmination = s;
            best = saveState();
        }
        return s.elevation;
    };
    for (const double step : {kPeakStep, kNearZenithPeakStep}) {
        if (step == kNearZenithPeakStep && culmination.elevation < kNearZenith) break;
        const JulianDate centre = culmination.time;
        const double e0 = culmination.elevation;
        if (centre - step < start_ || centre + step > windowEnd_) break;
        const double before = sampleKeepingBest(centre - step);
        const double after = sampleKeepingBest(centre + step);
        const double curvature = before - 2 * e0 + after;
        if (!(curvature < 0)) continue;
        const double offset = std::clamp(step * (before - after) / (2 * curvature), -step, step);
        if (std::fabs(offset) > 0.05 * kOneSecond) sampleKeepingBest(centre + offset);
    }
    restoreState(best);
    return culmination.time;
}

bool PassFinder::anyPrincipal(bool (*test)(const PassSample&), FillMode mode) const {
    if (test(pass_.samples[0]) || test(pass_.samples[8])) return true;
    return mode == FillMode::bothHalves && test(pass_.samples[4]);
}

bool PassFinder::visibleAmong(std::initializer_list<int> indices) {
    std::vector<PassSample> samples;
    for (int i : indices) samples.push_back(pass_.samples[i]);
    return showsVisibility(samples);
}

// Whether any of the samples (in time order) is visible, or, when none is
// but their conditions leave room for it, whether a visible stretch lies
// between them.
bool PassFinder::showsVisibility(const std::vector<PassSample>& samples) {
    if (std::any_of(samples.begin(), samples.end(),
                    [&](const PassSample& s) { return isVisibleSample(s, minCulmination_); }))
        return true;
    if (!mayHideVisibleStretch(samples, minCulmination_)) return false;
    return hasVisibleStretch(samples, minCulmination_, [this](JulianDate t) { return sampleAt(t); });
}

void PassFinder::fillBetween(int index, int higher, int lower) {
    const JulianDate t = sampleTimeBetween(pass_.samples[higher], pass_.samples[lower], model().aodp);
    pass_.samples[index] = sampleAt(t);
}

// Halves the gaps between the known samples, each new one placed between its
// two neighbours. False (when checkVisible) when samples 0, 2, 4, 6 and 8
// show no visible stretch, which is checked before the last four are
// computed.
bool PassFinder::fillIntermediateSamples(FillMode mode, bool checkVisible) {
    for (int step : {4, 2, 1}) {
        switch (mode) {
            case FillMode::fromStart:
                for (int i = 0; i < 8; i += 2 * step) fillBetween(i + step, i, i + 2 * step);
                break;
            case FillMode::towardStart:
                for (int i = 8; i > 0; i -= 2 * step) fillBetween(i - step, i, i - 2 * step);
                break;
            case FillMode::bothHalves:
                if (step == 4) continue;  // sample 4 is the culmination
                for (int i = 4; i > 0; i -= 2 * step) fillBetween(i - step, i, i - 2 * step);
                for (int i = 4; i < 8; i += 2 * step) fillBetween(i + step, i, i + 2 * step);
                break;
        }
        if (step == 2 && checkVisible && !visibleAmong({0, 2, 4, 6, 8})) return false;
    }
    return true;
}

}  // namespace pass_search_detail

bool findNextPass(PassRecord& pass, JulianDate& searchTime, JulianDate windowEnd, SatPropagator& satellite,
                  ObserverFrame& observer, const PassSearchSettings& settings) {
    return pass_search_detail::PassFinder(pass, searchTime, windowEnd, satellite, observer, settings).run();
}

}  // namespace orbilo
