#pragma once
// The upcoming passes written out as orbilo-cli passes writes a window's
// passes for one observer: CSV, a JSON array or an iCalendar file.
#include <string>
#include <vector>

#include "engine/observer_frame.h"
#include "passes/pass_formats.h"
#include "passes/upcoming_passes.h"

namespace orbilo {

// stamp is the iCalendar DTSTAMP: the start of the window searched.
std::string upcomingPassesText(const std::vector<UpcomingPass>& passes, PassFormat format, const GeoPoint& observer,
                               PassMode mode, JulianDate stamp);

}  // namespace orbilo
