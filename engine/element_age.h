#pragma once
// How old an element set is: the satellite list and the satellite details
// show the same whole-day age.
#include "engine/element_set.h"
#include "engine/time_base.h"

namespace orbilo {

// Element sets older than this many whole days no longer predict well.
constexpr int kStaleElementDays = 14;

// Whole days from the element set's epoch to nowUtc, truncated toward zero.
int elementAgeDays(const ElementSet& elements, JulianDate nowUtc);

}  // namespace orbilo
