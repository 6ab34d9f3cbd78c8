#pragma once
// Propagation through a slot's own propagator.
#include "engine/sat_state.h"
#include "engine/time_base.h"
#include "tracking/map_point.h"
#include "tracking/track_slot.h"

namespace orbilo {

// Initialises slot.propagator for slot.sat.elements and sets propReady.
void initSlotPropagator(TrackSlot& slot);

// The satellite's state at t. False when there is no position (elements
// outside the model) or the satellite has come down; out must then not be used.
bool propagateSlot(TrackSlot& slot, JulianDate t, SatState& out);

// The sub-satellite point at t as a map point; false as for propagateSlot.
bool mapPointAt(TrackSlot& slot, JulianDate t, MapPoint& out);

}  // namespace orbilo
