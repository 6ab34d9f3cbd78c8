#pragma once
// The choices the preferences hold, as the in-memory interfaces take them.
// The preferences record stores them as int32 fields and converts them in
// its accessors (store/prefs.h).

#include "engine/magnetic_model.h"

namespace orbilo {

enum class PassMode { All, VisibleOnly };
enum class Twilight { Civil = 1, Nautical = 2, Astronomical = 3 };
enum class TimeZoneMode { SystemClock, Location, Gmt, Manual };
enum class SelectOp { Clear, Set, Toggle };
enum class SatViewMode { ByName, ById };

}  // namespace orbilo
