#include "passes/pass_search.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/constants.h"
#include "engine/sun.h"
#include "passes/pass_estimates.h"
#include "passes/pass_evaluation.h"

namespace orbilo {

namespace {

// No orbit outside the Earth comes back this quickly; anything faster would
// make the time steps of the search vanish.
constexpr double kShortestRelativePeriod = kOneMinute;

// The search times a search can start from. Within them a Julian date
// resolves far below the two seconds the search refines to; far beyond them
// (a damaged pass window, the epoch of a garbled element set) neighbouring
// dates lie further apart than that, bisections and steps stop moving, and
// a call would never end.
constexpr JulianDate kEarliestSearchTime = 0.0;
constexpr JulianDate kLatestSearchTime = 1.0e7;  // about AD 22600

// How the samples between the principal ones are filled.
enum class FillMode {
    bothHalves,   // 0, 4 and 8 known: the culmination lies inside the pass
    fromStart,    // 0 and 8 known, 0 the higher: up and receding at the search time
    towardStart,  // 0 and 8 known, 8 the higher: still rising at the window end
};

bool isVisible(const PassSample& s, double minCulmination) {
    return s.elevation >= minCulmination && s.sunlit == 1 && s.daylight == 0;
}

class PassFinder {
public:
    PassFinder(PassRecord& pass, JulianDate& searchTime, JulianDate windowEnd, SatPropagator& satellite,
               ObserverFrame& observer, const PassSearchSettings& settings)
        : pass_(pass), searchTime_(searchTime), windowEnd_(windowEnd), propagator_(satellite),
          elements_(satellite.elements()), observer_(observer), minCulmination_(settings.minCulmination),
          visibleOnly_(settings.mode == PassMode::VisibleOnly), twilight_(settings.twilight), start_(searchTime) {}

    bool run();

private:
    // Where the next call starts after a pass or a candidate whose reference time is x.
    void moveSearchPast(JulianDate x) {
        // nextSearchStart lies after the start of this call; the floor keeps
        // that true whatever the rounding.
        const JulianDate next = nextSearchStart(x, relPeriod_, halfPass_);
        searchTime_ = std::fmax(next, std::nextafter(start_, std::numeric_limits<double>::infinity()));
    }
    bool rejectAt(JulianDate x) {
        moveSearchPast(x);
        return false;
    }
    bool skipLighting(JulianDate& t);
    bool findPrincipalSamples(JulianDate t, FillMode& mode);
    void evaluateAt(JulianDate t) { evaluateLook(look_, observer_, sat_, propagator_, t); }
    PassSample stateSample(JulianDate time) const {
        return sampleOfState(time, look_, observer_, sat_, twilight_);
    }
    // The last evaluated state, as the time searches leave it.
    struct EvaluatedState {
        ObserverFrame observer;
        SatState sat;
        LookAngles look;
    };
    EvaluatedState saveState() const { return {observer_, sat_, look_}; }
    void restoreState(const EvaluatedState& s) {
        observer_ = s.observer;
        sat_ = s.sat;
        look_ = s.look;
    }
    void fillBetween(int index, int higher, int lower);
    bool fillIntermediateSamples(FillMode mode);
    bool anyPrincipal(bool (*test)(const PassSample&), FillMode mode) const;
    bool anyVisible(std::initializer_list<int> indices) const;

    PassRecord& pass_;
    JulianDate& searchTime_;
    const JulianDate windowEnd_;
    SatPropagator& propagator_;
    const ElementSet& elements_;
    ObserverFrame& observer_;
    const double minCulmination_;
    const bool visibleOnly_;
    const Twilight twilight_;
    const JulianDate start_;  // searchTime on entry

    double halfPass_ = 0;
    double relPeriod_ = 0;
    SatState sat_;
    LookAngles look_;
};

// Visible mode only: moves t past daylight and past a night too deep for any
// satellite of this orbit to be lit high enough. False when that reaches the
// window end (searchTime is then set).
bool PassFinder::skipLighting(JulianDate& t) {
    Vec3 sun = sunPosition(t);
    observerEci(observer_, t);
    if (observerInDaylight(observer_.position, sun, twilight_)) {
        t = skipToDarkness(observer_, sun, t, windowEnd_, twilight_);
        if (t >= windowEnd_) {
            searchTime_ = t;
            return false;
        }
        // A pass can begin up to a half pass before the sky is dark.
        t = std::max(t - halfPass_, start_);
        sun = sunPosition(t);
        observerEci(observer_, t);
    }
    const double threshold = minSunElevationForLitSatellite(minCulmination_, apogeeRadius(elements_, propagator_.state()),
                                                            kEarthRadiusKm + observer_.altitude);
    if (sunElevation(observer_.position, sun) < threshold) {
        t = skipToSunThreshold(observer_, sun, t, windowEnd_, threshold);
        if (t >= windowEnd_) {
            searchTime_ = t;
            return false;
        }
    }
    return true;
}

bool PassFinder::run() {
    if (!(searchTime_ < windowEnd_)) return false;
    if (!(start_ >= kEarliestSearchTime && start_ <= kLatestSearchTime)) {
        searchTime_ = windowEnd_;
        return false;
    }
    if (!canReachMinElevation(observer_, elements_, propagator_.state(), minCulmination_)) {
        searchTime_ = windowEnd_;
        return false;
    }
    halfPass_ = halfPassDuration(observer_, elements_, propagator_.state());
    relPeriod_ = relativePeriod(elements_);
    if (std::isnan(halfPass_) || relPeriod_ < kShortestRelativePeriod) {
        searchTime_ = windowEnd_;
        return false;
    }

    JulianDate t = start_;
    if (visibleOnly_ && !skipLighting(t)) return false;

    pass_ = PassRecord{};
    FillMode mode;
    if (!findPrincipalSamples(t, mode)) return false;
    const PassSample* samples = pass_.samples;
    if (visibleOnly_) {
        const bool dark = anyPrincipal([](const PassSample& s) { return s.daylight == 0; }, mode);
        const bool lit = anyPrincipal([](const PassSample& s) { return s.sunlit == 1; }, mode);
        if (!dark || !lit) return rejectAt(samples[8].time);
    }
    if (!fillIntermediateSamples(mode)) return rejectAt(samples[8].time);

    for (PassSample& s : pass_.samples)
        if (s.elevation < 0) s.elevation = 0;
    pass_.noradId = elements_.noradId;
    moveSearchPast(samples[8].time);
    return true;
}

// Samples 0 and 8, and 4 when the culmination lies inside the pass, from the
// state at t. False when the candidate is rejected (searchTime is then set).
bool PassFinder::findPrincipalSamples(JulianDate t, FillMode& mode) {
    PassSample* samples = pass_.samples;
    evaluateAt(t);
    if (look_.elevation >= 0) {
        samples[0] = stateSample(t);
        if (rangeRate(observer_, sat_) <= 0) {
            // Up and still approaching: the pass starts at the search time.
            const JulianDate tc = findClosestApproach(observer_, sat_, propagator_, t, windowEnd_, minCulmination_);
            lookAngles(look_, observer_, sat_);
            if (!(look_.elevation >= minCulmination_)) return rejectAt(tc);
            if (tc < windowEnd_) {
                samples[4] = stateSample(tc);
                const JulianDate set = findSet(look_, observer_, sat_, propagator_, tc, windowEnd_, halfPass_);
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
            samples[4] = stateSample(tc);
            // Both searches start from the culmination state, so that one with
            // no room to evaluate (the window ending or starting within a
            // minute of the culmination) leaves its sample that state rather
            // than the state where the other search ended.
            const EvaluatedState atCulmination = saveState();
            const JulianDate rise = findRise(look_, observer_, sat_, propagator_, tc, start_, halfPass_);
            samples[0] = stateSample(rise);
            restoreState(atCulmination);
            const JulianDate set = findSet(look_, observer_, sat_, propagator_, tc, windowEnd_, halfPass_);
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

bool PassFinder::anyPrincipal(bool (*test)(const PassSample&), FillMode mode) const {
    if (test(pass_.samples[0]) || test(pass_.samples[8])) return true;
    return mode == FillMode::bothHalves && test(pass_.samples[4]);
}

bool PassFinder::anyVisible(std::initializer_list<int> indices) const {
    return std::any_of(indices.begin(), indices.end(),
                       [&](int i) { return isVisible(pass_.samples[i], minCulmination_); });
}

void PassFinder::fillBetween(int index, int higher, int lower) {
    const JulianDate t = sampleTimeBetween(pass_.samples[higher], pass_.samples[lower], propagator_.state().aodp);
    evaluateAt(t);
    pass_.samples[index] = stateSample(t);
}

// Halves the gaps between the known samples, each new one placed between its
// two neighbours. False (visible mode) when none of samples 0, 2, 4, 6 and 8
// is visible, which is checked before the last four are computed.
bool PassFinder::fillIntermediateSamples(FillMode mode) {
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
        if (step == 2 && visibleOnly_ && !anyVisible({0, 2, 4, 6, 8})) return false;
    }
    return true;
}

}  // namespace

bool findNextPass(PassRecord& pass, JulianDate& searchTime, JulianDate windowEnd, SatPropagator& satellite,
                  ObserverFrame& observer, const PassSearchSettings& settings) {
    return PassFinder(pass, searchTime, windowEnd, satellite, observer, settings).run();
}

}  // namespace orbilo
