#pragma once
// The map's ground track: one orbital period of sub-points centred on the
// satellite, 33 points. It grows from its centre by one point on each side
// per call, then slides one step per call towards program time, so that a
// jump of many steps is followed over several computations.
#include "engine/time_base.h"
#include "tracking/track_slot.h"

namespace orbilo {

// One step of build-up or sliding for program time now; slot.subPoint must
// be the sub-point at now. A step whose position cannot be computed is left
// for a later call.
void updateGroundTrack(TrackSlot& slot, JulianDate now);

// 1/32 of the orbital period for a mean motion in radians per minute, in days.
double groundTrackStep(double meanMotion);

}  // namespace orbilo
