#pragma once
// Real element sets for the tracking tests (epochs 2026, days 289 to 314),
// and records and slots made from them.
#include <string_view>

#include "engine/element_set.h"
#include "engine/time_base.h"
#include "store/sat_record.h"
#include "tracking/track_slot.h"

namespace orbilo::test {

struct SampleTle {
    std::string_view name;
    std::string_view line1;
    std::string_view line2;
};

extern const SampleTle kIss;      // near-Earth, about 93 minutes
extern const SampleTle kCss;
extern const SampleTle kSsot;     // sun-synchronous
extern const SampleTle kGoes19;   // geostationary, deep-space
extern const SampleTle kHst;
extern const SampleTle kNoaa19;

ElementSet elementsOf(const SampleTle& tle);
// A selected record with the given name and catalogue number.
SatRecord recordOf(const SampleTle& tle, std::string_view name, int32_t noradId);
// A fresh slot for the satellite, its propagator initialised.
TrackSlot slotOf(const SampleTle& tle);

// 2026 November 10, 12:00 UTC: within a day of most epochs above.
constexpr JulianDate kTestEpoch = 2461355.0;

}  // namespace orbilo::test
