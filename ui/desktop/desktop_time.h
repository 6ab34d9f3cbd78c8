#pragma once
// Program time as the desktop window shows and takes it: ISO 8601 dates and
// times, in UTC or in the system's local zone with its daylight saving.
#include <functional>
#include <optional>
#include <string>

#include "engine/time_base.h"

namespace orbilo {

enum class TimeDisplay { Utc, Local };

// The local zone's offset from UTC, in hours east, in force at a moment (UTC).
using ZoneOffsetAt = std::function<double(JulianDate utc)>;

// "2026-11-10 21:34:05 UTC", or in the local zone "2026-11-10 22:34:05 +01:00";
// seconds truncated, as a clock shows them.
std::string desktopTimeText(JulianDate t, TimeDisplay display, const ZoneOffsetAt& localOffset);

// A typed date and time: "2026-11-10 21:34", "2026-11-10T21:34:05" or with a
// zone ("...Z", "...+01:00"). Without a zone it is read in the shown zone:
// UTC, or local time with the offset in force then. Empty when the text is
// no date and time.
std::optional<JulianDate> readDesktopTime(const std::string& text, TimeDisplay display,
                                          const ZoneOffsetAt& localOffset);

}  // namespace orbilo
