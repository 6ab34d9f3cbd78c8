#pragma once
// What the pass list shows of a pass: its quality code and its highest
// principal sample.
#include "passes/pass_record.h"
#include "store/settings_types.h"

namespace orbilo {

// One character. For visible passes: 'D' when every sample is
// in daylight, 'N' when every sample is dark and in shadow, else '0'..'9' by
// the sum of sin(elevation) over the samples under a dark sky and in
// sunlight. Otherwise '0'..'9', sample 4's elevation in tens of degrees,
// rounded.
char passQuality(const PassRecord& pass, PassMode mode);

// Of samples 0, 4 and 8 the highest: 4 when it is at least as high as both
// others, else 8 when at least as high as 0, else 0.
int highestPrincipalSample(const PassRecord& pass);

}  // namespace orbilo
