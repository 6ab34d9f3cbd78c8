#pragma once
// What the pass list page shows and decides, without widgets: the contents
// of a row, the pass window buttons' texts and how an edit keeps the window at
// least an hour long, where "Sync" puts program time, and how far the arrow
// keys scroll the list.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/time_base.h"
#include "passes/pass_calculation.h"
#include "passes/pass_db.h"
#include "store/sat_db.h"
#include "ui/draw/pass_list_row.h"

namespace orbilo {

// "12.03 16h": month, day and hour of the moment in the display zone.
std::string passWindowText(JulianDate jd, double zoneHours);

// One row of the list; a pass that cannot be read gives a row that is not
// present. mode is the preference as it is now, not as the pass was computed.
PassListRow passListRow(const PassDBInterface& passes, int16_t row, const SatDBInterface& satellites, PassMode mode,
                        double zoneHours);

// The window after "From:" (or "Thru:") took the edited time: the other end
// moves when the window would be shorter than an hour.
PassWindow windowAfterFromEdit(PassWindow window, JulianDate from);
PassWindow windowAfterThruEdit(PassWindow window, JulianDate thru);

// Where "Sync" takes the program: the current pass's satellite and the time
// of its highest principal sample. None when the list is empty or the current
// pass cannot be read.
struct SyncTarget {
    int32_t noradId = 0;
    JulianDate time = 0.0;
};
std::optional<SyncTarget> syncTarget(const PassDBInterface& passes);

// The message after a run that found more passes than the list can hold.
std::string droppedPassesText(long dropped);

}  // namespace orbilo
