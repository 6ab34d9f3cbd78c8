#pragma once
// Fast appends of numbers and times to an output line, byte for byte what
// printf's "%.Nf" and "%d" and formatIsoTime write.
#include <cstdint>
#include <string>

#include "engine/time_base.h"

namespace orbilo {

void appendFixed(std::string& out, double value, int decimals);
void appendInt(std::string& out, long value);
// Sixteen lower-case hexadecimal digits, leading zeros kept.
void appendHex16(std::string& out, uint64_t value);
// YYYY-MM-DDTHH:MM:SSZ, as engine/iso_time.h formatIsoTime.
void appendIsoTime(std::string& out, JulianDate jd);
// YYYY-MM-DDTHH:MM:SS.mmmZ, rounded to the millisecond.
void appendIsoTimeMillis(std::string& out, JulianDate jd);

}  // namespace orbilo
