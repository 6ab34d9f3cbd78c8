#pragma once
// The start-up steps that fill the observer record after it was cleared.

namespace orbilo {

// observer().deviceTzOffset from the system's time-zone bias; 0 without a zone.
void readDeviceTimeZone();

// Copies the location at prefs().curLocation into observer().location (an
// index outside the list leaves it as it is) and writes the list back.
void loadCurrentLocation();

}  // namespace orbilo
