#pragma once
// A tracked satellite computed at one time with everything the views draw,
// its ground and sky tracks already complete, as they are after following it
// for a while. For pictures and benchmarks drawn without a running tracking
// engine, and for views that show more satellites than the engine's slots.
#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "tracking/track_slot.h"

namespace orbilo {

// Fills the slot for time t from its element set (slot.sat.elements):
// position, sub-point, look angles from the observer (its frame current for
// t), sunlight, footprint, a complete ground track and sky track. False, with
// the slot left without a position, when the satellite has none at t.
bool settleSlot(TrackSlot& slot, const ObserverFrame& observer, JulianDate t);

// Only the position at t: sub-point, look angles and sunlight, the tracks and
// the footprint left empty. A view's satellites whose tracks are not drawn.
bool placeSlot(TrackSlot& slot, const ObserverFrame& observer, JulianDate t);

}  // namespace orbilo
