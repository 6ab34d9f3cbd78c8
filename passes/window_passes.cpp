#include "passes/window_passes.h"

#include "engine/sat_propagator.h"
#include "passes/pass_search.h"

namespace orbilo {

std::vector<PassRecord> findPassesInWindow(const ElementSet& elements, const ObserverFrame& observer,
                                           JulianDate windowStart, JulianDate windowEnd,
                                           const PassSearchSettings& settings) {
    std::vector<PassRecord> passes;
    SatPropagator satellite(elements);
    ObserverFrame frame = observer;
    PassRecord pass;
    for (JulianDate searchTime = windowStart; searchTime < windowEnd;)
        if (findNextPass(pass, searchTime, windowEnd, satellite, frame, settings)) passes.push_back(pass);
    return passes;
}

}  // namespace orbilo
