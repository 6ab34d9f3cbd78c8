#pragma once
// One satellite's search over a whole pass window, call after call, as the
// calculation run makes it.
#include <vector>

#include "engine/element_set.h"
#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "passes/pass_record.h"
#include "passes/pass_search_settings.h"

namespace orbilo {

// The passes of the satellite from windowStart until windowEnd, in start-time
// order. observer needs only its latitude, longitude and altitude.
std::vector<PassRecord> findPassesInWindow(const ElementSet& elements, const ObserverFrame& observer,
                                           JulianDate windowStart, JulianDate windowEnd,
                                           const PassSearchSettings& settings);

}  // namespace orbilo
