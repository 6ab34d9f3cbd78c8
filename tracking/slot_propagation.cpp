/*
 * Runs a slot's own propagator and reduces its status to true or false; initSlotPropagator must
 * have run for the slot first, since neither of the other functions checks propReady.
 */
#include "tracking/slot_propagation.h"

namespace orbilo {

void initSlotPropagator(TrackSlot& slot) {
    slot.propagator.init(slot.sat.elements);
    slot.propReady = true;
}

bool propagateSlot(TrackSlot& slot, JulianDate t, SatState& out) {
    return slot.propagator.propagate(t, out) == kPropagateOk;
}

bool mapPointAt(TrackSlot& slot, JulianDate t, MapPoint& out) {
    SatState state;
    if (!propagateSlot(slot, t, state)) return false;
    GeoPoint point;
    if (!geodeticFromEci(point, state, t)) return false;
    out = {point.longitudeRad, point.latitudeRad};
    return true;
}

}  // namespace orbilo
