#pragma once
// Replacing the date of a moment through the date dialog, keeping its time
// of day in the zone where it is shown.
#include "engine/time_base.h"

class QWidget;

namespace orbilo {

// Opens "Set Date" on the date of jd in the zone; the moment with the chosen
// date, or jd itself when the dialog was cancelled.
JulianDate pickDateKeepingTime(QWidget* parent, JulianDate jd, double zoneHours);

}  // namespace orbilo
