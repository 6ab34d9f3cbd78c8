#include "passes/window_passes.h"

#include "engine/propagator.h"
#include "passes/pass_search.h"

namespace orbilo {

std::vector<PassRecord> findPassesInWindow(const ElementSet& elements, const ObserverFrame& observer,
                                           JulianDate windowStart, JulianDate windowEnd, const Prefs& settings) {
    std::vector<PassRecord> passes;
    DeepState deep;
    PropState prop;
    prop.deepState = &deep;
    initPropagator(prop, elements);  // cannot fail with a DeepState attached

    ObserverFrame frame = observer;
    PassRecord pass;
    for (JulianDate searchTime = windowStart; searchTime < windowEnd;)
        if (findNextPass(pass, searchTime, windowEnd, elements, prop, frame, settings)) passes.push_back(pass);
    return passes;
}

}  // namespace orbilo
