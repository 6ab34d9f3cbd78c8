#pragma once
// Process-wide access to the program clock, the preferences and the observer.
// The frame window installs its own members; until then (and in tests) each
// accessor hands out a default instance.
#include "store/observer.h"
#include "store/prefs.h"
#include "store/program_clock.h"

namespace orbilo {

ProgramClock& programClock();
Prefs& prefs();
Observer& observer();

// Installs the frame's records; nullptr restores the default instance.
void setAppState(ProgramClock* clock, Prefs* prefs, Observer* observer);

// Offset of the device clock from UTC (by sysTzMode) and of the shown times
// (by dispTzMode), in hours east.
double clockZoneHours();
double displayZoneHours();

}  // namespace orbilo
