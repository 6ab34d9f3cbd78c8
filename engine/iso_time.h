#pragma once
// ISO 8601 times as the command lines take and print them.
#include <optional>
#include <string>

#include "engine/time_base.h"

namespace orbilo {

// "2026-11-10T18:30:00Z": a date, then optionally the time (seconds and a
// fraction optional; a blank may stand for the T) and a zone ("Z" or
// "+hh:mm"); UTC without one. Calendar dates are checked (2026-02-30 fails);
// years 1901..2099, where the calendar of the time base is exact.
std::optional<JulianDate> parseIsoTime(const std::string& text);

constexpr int kIsoFirstYear = 1901;
constexpr int kIsoLastYear = 2099;

// Why parseIsoTime refuses the text, for a message that quotes it first
// ("'2150-01-01' " + reason): its year lies outside kIsoFirstYear..kIsoLastYear,
// or it is no ISO 8601 time.
std::string isoTimeError(const std::string& text);

// "YYYY-MM-DDTHH:MM:SSZ", rounded to the nearest second.
std::string formatIsoTime(JulianDate jd);

}  // namespace orbilo
