#pragma once
// The zones the program's times are read and shown in, chosen in the
// preferences: the device's zone, the observer location's, GMT or a manual
// offset.
#include "store/observer.h"
#include "store/prefs.h"
#include "store/settings_types.h"

namespace orbilo {

// Offset from UTC, in hours east, of a zone chosen by mode.
double zoneHours(TimeZoneMode mode, double manualOffset, const Observer& observer);

// The device clock's zone (by sysTzMode) and the shown times' (by dispTzMode).
double clockZoneHours(const Prefs& prefs, const Observer& observer);
double displayZoneHours(const Prefs& prefs, const Observer& observer);

}  // namespace orbilo
