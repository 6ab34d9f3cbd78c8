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
// The map page's two world maps: the whole world, and the closer one.
enum class MapZoom { WholeWorld, Close };
// What the map page's panel shows of the current satellite: its sub-point,
// or its look angles from the observer.
enum class MapInfoMode { SubPoint, Look };

}  // namespace orbilo
