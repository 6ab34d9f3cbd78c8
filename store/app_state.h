#pragma once
// Process-wide access to the program clock, the preferences and the observer.
// The frame window installs its own members; until then (and in tests) each
// accessor hands out a default instance.
#include "store/observer.h"
#include "store/prefs.h"
#include "store/program_clock.h"
#include "store/settings_types.h"

namespace orbilo {

ProgramClock& programClock();
Prefs& prefs();
Observer& observer();

// Installs the frame's records; nullptr restores the default instance.
void setAppState(ProgramClock* clock, Prefs* prefs, Observer* observer);

// Offset from UTC, in hours east, of a zone chosen by mode: the device's
// zone, the observer location's, GMT or the manual offset.
double zoneHours(TimeZoneMode mode, double manualOffset, const Observer& observer);

// The program's own zones: the device clock's (by sysTzMode) and the shown
// times' (by dispTzMode), from the preferences and the observer.
double clockZoneHours();
double displayZoneHours();

}  // namespace orbilo
