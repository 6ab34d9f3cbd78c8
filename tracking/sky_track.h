#pragma once
// The sky page's track: up to 8 look-angle points 2 minutes apart, starting
// with the first one that has not yet passed. Each call drops passed points
// and adds at most one.
#include "engine/observer_frame.h"
#include "tracking/track_slot.h"

namespace orbilo {

constexpr double kSkyTrackStep = 0.0013888888;  // days, 2 minutes

// Advances the track for the slot's time. observerFrame is the observer as
// the engine keeps it; each point moves a copy of it to the point's time.
// A point whose position cannot be computed is left for a later call.
void updateSkyTrack(TrackSlot& slot, const ObserverFrame& observerFrame);

}  // namespace orbilo
