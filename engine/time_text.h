#pragma once
// The texts in which dates and times are shown, and the build identifier.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/time_base.h"

namespace orbilo {

// "yy.mm.dd", e.g. "02.09.05".
std::string formatDateShort(JulianDate jd, double tzHours);
// "Mon dd, yyyy", e.g. "Aug 20, 2002".
std::string formatDateLong(JulianDate jd, double tzHours);
// "hh:mm:ss", rounded to the nearest second.
std::string formatTime(JulianDate jd, double tzHours);

// Modes of formatDateTimeNarrow.
constexpr int kNarrowWithSeconds = 0;     // "mm.dd hh:mm:ss", seconds truncated
constexpr int kNarrowRoundedMinute = 1;   // "mm.dd hh:mm", rounded to the minute
constexpr size_t kNarrowWithSecondsLength = 14;
constexpr size_t kNarrowRoundedMinuteLength = 11;

// Writes the characters of the mode into out without a terminator and returns
// how many were written. Characters 6..10 are "hh:mm" in both modes. When
// capacity is smaller than the text, nothing is written and the result is 0.
size_t formatDateTimeNarrow(char* out, size_t capacity, JulianDate jd, double tzHours, int mode);

// Build identifier "yymmddhh" from compiler-style texts: date "Mar 31 2003"
// (the day may start with a blank) and time "16:58:30" give "03033116".
std::string buildIdFrom(std::string_view dateText, std::string_view timeText);
// The identifier of this build.
std::string buildId();

}  // namespace orbilo
