#pragma once
// The system's local time zone, daylight saving included, as the desktop
// views show local times.
#include "engine/time_base.h"

namespace orbilo {

// Hours east of UTC in force at a moment (UTC).
double localOffsetHours(JulianDate utc);

}  // namespace orbilo
