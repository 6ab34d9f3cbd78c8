#pragma once
// The pass search: one call finds the next pass of one satellite over one
// observer that begins at or after the search time, or rejects one candidate,
// and moves the search time on. A satellite's search is the sequence of calls
// from the window start until the search time reaches the window end.
#include "engine/element_set.h"
#include "engine/observer_frame.h"
#include "engine/propagator.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"
#include "passes/pass_record.h"
#include "store/app_state.h"
#include "store/prefs.h"

namespace orbilo {

// True when pass holds a pass to store; false when this call found none (the
// window end was reached or a candidate was rejected), pass then undefined.
// searchTime always moves forward, or is at or beyond windowEnd. propState
// is initialised for elements; the observer's latitude, longitude and
// altitude are read, the rest of the frame is recomputed as the search goes.
// Reads minCulmination, passSearch and twilight from settings. A search time
// outside Julian dates 0 .. 1e7 ends the search: searchTime becomes windowEnd.
bool findNextPass(PassRecord& pass, JulianDate& searchTime, JulianDate windowEnd, const ElementSet& elements,
                  PropState& propState, ObserverFrame& observer, const Prefs& settings = prefs());

// The time searches below leave observer and satellite at the last time they
// evaluated.

// The next minimum of the observer-satellite range at or after t: to two
// seconds when the satellite is above the horizon there, to two minutes when
// not, unrefined when a low orbit cannot culminate at minCulmination; the
// window end when it lies beyond. Leaves the state at the time returned.
JulianDate findClosestApproach(ObserverFrame& observer, SatState& satellite, const ElementSet& elements,
                               PropState& propState, JulianDate t, JulianDate windowEnd, double minCulmination);

// The earliest time found (to a second) with the satellite at or above the
// horizon before culmination, searched back to lowerBound at most (which is
// returned when the satellite is up there). observer, satellite and look
// hold the state at the culmination on entry and at the time returned on
// return.
JulianDate findRise(LookAngles& look, ObserverFrame& observer, SatState& satellite, const ElementSet& elements,
                    PropState& propState, JulianDate culmination, JulianDate lowerBound, double halfPass);

// The last time found (to a second) at or above the horizon after
// culmination, or upperBound when the satellite is up there; the state as
// for findRise.
JulianDate findSet(LookAngles& look, ObserverFrame& observer, SatState& satellite, const ElementSet& elements,
                   PropState& propState, JulianDate culmination, JulianDate upperBound, double halfPass);

// Time of a sample between higher (nearer the culmination) and lower (nearer
// the horizon): where the satellite would be halfway between them in
// elevation if its ground distance changed linearly with time. aodp is the
// semi-major axis in Earth radii.
JulianDate sampleTimeBetween(const PassSample& higher, const PassSample& lower, double aodp);

}  // namespace orbilo
