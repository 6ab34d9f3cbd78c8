#include "tracking/settled_slot.h"

#include "engine/sun.h"
#include "tracking/footprint.h"
#include "tracking/ground_track.h"
#include "tracking/sky_track.h"
#include "tracking/slot_propagation.h"

namespace orbilo {

bool placeSlot(TrackSlot& slot, const ObserverFrame& observer, JulianDate t) {
    if (!slot.propReady) initSlotPropagator(slot);
    slot.valid = false;
    slot.groundTrack = GroundTrack{};
    slot.skyTrack = SkyTrack{};
    slot.footprintCount = 0;
    SatState state;
    if (!propagateSlot(slot, t, state)) return false;

    slot.state = state;
    lookAngles(slot.look, observer, state);
    slot.sunlit = isSunlit(state, sunPosition(t));
    geodeticFromEci(slot.subPoint, state, t);
    slot.time = t;
    slot.valid = true;
    return true;
}

bool settleSlot(TrackSlot& slot, const ObserverFrame& observer, JulianDate t) {
    if (!placeSlot(slot, observer, t)) return false;
    computeFootprint(slot.subPoint, slot.footprint);
    slot.footprintCount = kFootprintPoints;
    // One call starts each track; the ground track then grows by a point on
    // either side per call, the sky track by one entry.
    for (int i = 0; i <= kGroundTrackCentre; ++i) updateGroundTrack(slot, t);
    for (int i = 0; i < kSkyTrackEntries; ++i) updateSkyTrack(slot, observer);
    return true;
}

}  // namespace orbilo
