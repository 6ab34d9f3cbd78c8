#include "passes/window_passes.h"

#include "passes/pass_search.h"

namespace orbilo {

WindowSearch::WindowSearch(const ElementSet& elements, const ObserverFrame& observer, JulianDate windowStart)
    : elements_(elements), observer_(observer), searchTime_(windowStart) {
    prop_.deepState = &deep_;
    initPropagator(prop_, elements_);  // cannot fail with a DeepState attached
}

bool WindowSearch::step(PassRecord& pass, JulianDate windowEnd, const Prefs& settings) {
    return findNextPass(pass, searchTime_, windowEnd, elements_, prop_, observer_, settings);
}

std::vector<PassRecord> findPassesInWindow(const ElementSet& elements, const ObserverFrame& observer,
                                           JulianDate windowStart, JulianDate windowEnd, const Prefs& settings) {
    std::vector<PassRecord> passes;
    WindowSearch search(elements, observer, windowStart);
    PassRecord pass;
    while (!search.finished(windowEnd))
        if (search.step(pass, windowEnd, settings)) passes.push_back(pass);
    return passes;
}

}  // namespace orbilo
