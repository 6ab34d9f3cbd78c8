/*
 * Copies the engine's slot pointers into a list where position k is slot k, so list positions
 * serve as slot numbers.
 */
#include "ui/pages/tracked_slots.h"

#include "tracking/tracking_engine.h"

namespace orbilo {

std::vector<const TrackSlot*> trackedSlots(const TrackingEngine& engine) {
    std::vector<const TrackSlot*> list;
    for (int16_t k = 0; k < engine.trackedCount(); ++k) list.push_back(engine.slotAt(k));
    return list;
}

}  // namespace orbilo
