#pragma once
// One satellite's search over a whole pass window, call after call, as the
// calculation run makes it. The run steps a WindowSearch one call per timer
// tick; findPassesInWindow makes all the calls at once. Both therefore find
// the same passes for the same satellite, window and settings.
#include <vector>

#include "engine/element_set.h"
#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/time_base.h"
#include "passes/pass_record.h"
#include "passes/pass_search_settings.h"

namespace orbilo {

class WindowSearch {
public:
    // Ready to search from windowStart. observer needs only its latitude,
    // longitude and altitude.
    WindowSearch(const ElementSet& elements, const ObserverFrame& observer, JulianDate windowStart);
    // The same with a propagator already initialised for the satellite.
    WindowSearch(const SatPropagator& satellite, const ObserverFrame& observer, JulianDate windowStart);

    // One search call towards windowEnd: true when pass holds a pass to store.
    bool step(PassRecord& pass, JulianDate windowEnd, const PassSearchSettings& settings);
    bool finished(JulianDate windowEnd) const { return !(searchTime_ < windowEnd); }
    JulianDate searchTime() const { return searchTime_; }

private:
    SatPropagator satellite_;
    ObserverFrame observer_;
    JulianDate searchTime_;
};

// The passes of the satellite from windowStart until windowEnd, in start-time
// order.
std::vector<PassRecord> findPassesInWindow(const ElementSet& elements, const ObserverFrame& observer,
                                           JulianDate windowStart, JulianDate windowEnd,
                                           const PassSearchSettings& settings);

}  // namespace orbilo
