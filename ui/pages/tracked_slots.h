#pragma once
// The tracking engine's slots as the map and sky pages read them; the rule
// by which a tap on either page picks one is ui/draw/nearest_slot.h.
#include <span>
#include <vector>

#include "tracking/track_slot.h"
#include "ui/draw/nearest_slot.h"

namespace orbilo {

class TrackingEngine;

// The engine's slots in order; the pointers hold until the engine's next call.
std::vector<const TrackSlot*> trackedSlots(const TrackingEngine& engine);

}  // namespace orbilo
