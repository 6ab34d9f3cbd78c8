#pragma once
// A pass found above the plain horizon, cut to where it clears a horizon
// mask: the step after the pass search for an observer whose horizon is
// blocked in places. The search itself stays as it is.
#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "passes/pass_record.h"
#include "passes/pass_search_settings.h"
#include "store/horizon_mask.h"

namespace orbilo {

// Steps of the scan for the mask crossings; each crossing is then narrowed
// to a second.
constexpr double kMaskScanStep = 10.0 / 86400;  // days

// Rewrites pass (as the search found it) to the part that clears the mask:
// sample 0 where the satellite first stands at or above the mask, sample 8
// where it last does (a gap behind an obstacle between them stays inside the
// pass), sample 4 at the culmination when that lies inside, else at the
// highest point, the samples between spaced evenly in time, each lit as the
// search lights them. False when the satellite never clears the mask, when
// the part that does never reaches the least culmination, or (in visible
// mode) when no visible stretch lies inside it. An empty mask keeps the pass
// as it is.
bool clearMask(PassRecord& pass, const SatPropagator& satellite, const GeoPoint& observer, const HorizonMask& mask,
               const PassSearchSettings& settings);

}  // namespace orbilo
