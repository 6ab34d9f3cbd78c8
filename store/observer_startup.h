#pragma once
// The start-up steps that fill the observer record after it was cleared.
#include "store/observer.h"
#include "store/prefs.h"

namespace orbilo {

// The observer's deviceTzOffset from the system's time-zone bias; 0 without a zone.
void readDeviceTimeZone(Observer& observer);

// Reads the location list of the data folder, copies the location at
// prefs.curLocation into the observer (an index outside the list leaves it
// as it is) and writes the list back.
void loadCurrentLocation(const Prefs& prefs, Observer& observer);

}  // namespace orbilo
