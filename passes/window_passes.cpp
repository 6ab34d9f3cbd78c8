/*
 * Walks one satellite through a window by repeated findNextPass calls. searchTime_ is the only
 * progress kept between calls, and the loop in findPassesInWindow ends only because the search
 * moves it on to the window end.
 */
#include "passes/window_passes.h"

#include "passes/pass_search.h"

namespace orbilo {

WindowSearch::WindowSearch(const ElementSet& elements, const ObserverFrame& observer, JulianDate windowStart)
    : satellite_(elements), observer_(observer), searchTime_(windowStart) {}

WindowSearch::WindowSearch(const SatPropagator& satellite, const ObserverFrame& observer, JulianDate windowStart)
    : satellite_(satellite), observer_(observer), searchTime_(windowStart) {}

bool WindowSearch::step(PassRecord& pass, JulianDate windowEnd, const PassSearchSettings& settings) {
    return findNextPass(pass, searchTime_, windowEnd, satellite_, observer_, settings);
}

std::vector<PassRecord> findPassesInWindow(const ElementSet& elements, const ObserverFrame& observer,
                                           JulianDate windowStart, JulianDate windowEnd,
                                           const PassSearchSettings& settings) {
    std::vector<PassRecord> passes;
    WindowSearch search(elements, observer, windowStart);
    PassRecord pass;
    // A step without a pass does not end the search. A window whose start is not before its end
    // gives an empty list without any call.
    while (!search.finished(windowEnd))
        if (search.step(pass, windowEnd, settings)) passes.push_back(pass);
    return passes;
}

}  // namespace orbilo
