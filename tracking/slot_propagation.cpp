#include "tracking/slot_propagation.h"

namespace orbilo {

void initSlotPropagator(TrackSlot& slot) {
    slot.prop.deepState = &slot.deepArea;
    initPropagator(slot.prop, slot.sat.elements);
    slot.propReady = 1;
}

bool propagateSlot(TrackSlot& slot, JulianDate t, SatState& out) {
    slot.prop.deepState = &slot.deepArea;
    return propagate(slot.sat.elements, slot.prop, out, t) == kPropagateOk;
}

bool mapPointAt(TrackSlot& slot, JulianDate t, MapPoint& out) {
    SatState state;
    if (!propagateSlot(slot, t, state)) return false;
    GeoPoint point;
    if (!geodeticFromEci(point, state, t)) return false;
    out = {point.longitude, point.latitude};
    return true;
}

}  // namespace orbilo
