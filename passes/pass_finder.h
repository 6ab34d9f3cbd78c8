#pragma once
// The working state of one findNextPass call. Internal to the pass search:
// pass_search.cpp holds the steps every orbit shares and the search of low
// orbits, pass_search_high.cpp the search of orbits of 225 minutes and more.
#include <initializer_list>
#include <vector>

#include "engine/element_set.h"
#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"
#include "passes/pass_evaluation.h"
#include "passes/pass_record.h"
#include "passes/pass_search_settings.h"

namespace orbilo::pass_search_detail {

// How the samples between the principal ones are filled.
enum class FillMode {
    bothHalves,   // 0, 4 and 8 known: the culmination lies inside the pass
    fromStart,    // 0 and 8 known, 0 the higher: up and receding at the search time
    towardStart,  // 0 and 8 known, 8 the higher: still rising at the window end
};

class PassFinder {
public:
    PassFinder(PassRecord& pass, JulianDate& searchTime, JulianDate windowEnd, SatPropagator& satellite,
               ObserverFrame& observer, const PassSearchSettings& settings);

    bool run();

private:
    // Where the next call starts after a pass or a candidate whose reference time is x.
    void moveSearchPast(JulianDate x);
    bool rejectAt(JulianDate x) {
        moveSearchPast(x);
        return false;
    }
    // Ends the satellite's search: nothing more to find in this window.
    bool endSearch(JulianDate at) {
        searchTime_ = at;
        return false;
    }
    bool skipLighting(JulianDate& t);
    bool findPrincipalSamples(JulianDate t, FillMode& mode);
    bool findHighOrbitPass(JulianDate t, FillMode& mode, JulianDate& next);
    // Evaluates at t; false when the satellite has decayed by then.
    bool evaluateAt(JulianDate t) {
        return evaluateLook(look_, observer_, sat_, propagator_, t) != kPropagateDecayed;
    }
    PassSample stateSample(JulianDate time) const {
        return sampleOfState(time, look_, observer_, sat_, twilight_);
    }
    const PropState& model() const { return propagator_.state(); }
    PassSample sampleAt(JulianDate t) {
        evaluateAt(t);
        return stateSample(t);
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
    JulianDate culminationAt(JulianDate tc);
    PassSample highestBetween(JulianDate from, JulianDate to, const PassSample& best, double tolerance);
    void fillBetween(int index, int higher, int lower);
    bool fillIntermediateSamples(FillMode mode, bool checkVisible);
    bool anyPrincipal(bool (*test)(const PassSample&), FillMode mode) const;
    bool visibleAmong(std::initializer_list<int> indices);
    bool showsVisibility(const std::vector<PassSample>& samples);
    bool finishPass(FillMode mode, bool checkVisible, JulianDate next);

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

}  // namespace orbilo::pass_search_detail
