#pragma once
// Whether a pass holds a stretch in which the satellite can be seen: at or
// above the least elevation, in sunlight, under a dark sky.
#include <functional>
#include <vector>

#include "engine/time_base.h"
#include "passes/pass_record.h"

namespace orbilo {

// The shortest stretch that makes a pass visible.
constexpr double kLeastVisibleStretch = 10.0 / 86400;  // days

bool isVisibleSample(const PassSample& s, double leastElevation);

// True when every condition of a visible sample holds for at least one of
// the samples (each may hold for a different one) while no sample is visible
// itself: a visible stretch may then lie between them.
bool mayHideVisibleStretch(const std::vector<PassSample>& samples, double leastElevation);

// True when the satellite is visible for at least kLeastVisibleStretch
// between the first and the last of samples (in time order, each evaluated
// at its own time). Between neighbours each condition is taken to change at
// most once; where it changes, the change is found to a second by bisection
// with sampleAt, which evaluates a sample at a time.
bool hasVisibleStretch(const std::vector<PassSample>& samples, double leastElevation,
                       const std::function<PassSample(JulianDate)>& sampleAt);

}  // namespace orbilo
