#pragma once
// The visibility footprint: the circle on the Earth from which a satellite is
// above the horizon, as 32 map points. Point 0 is the southernmost, 16 the
// northernmost, 1..15 lie east and 17..31 west; in index order and back to 0
// they trace the closed outline.
#include <array>

#include "engine/observer_frame.h"
#include "tracking/map_point.h"

namespace orbilo {

constexpr int kFootprintPoints = 32;
using Footprint = std::array<MapPoint, kFootprintPoints>;

// The footprint of a satellite above subPoint (an altitude below 0 is taken as 0).
void computeFootprint(const GeoPoint& subPoint, Footprint& out);

// The Earth-central angle from the sub-point of a satellite at this altitude
// (km, below 0 taken as 0) to its horizon: the footprint's angular radius.
double footprintRadius(double altitudeKm);

}  // namespace orbilo
