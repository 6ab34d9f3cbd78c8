#pragma once
// The pass search: one call finds the next pass of one satellite over one
// observer that begins at or after the search time, or rejects one candidate,
// and moves the search time on. A satellite's search is the sequence of calls
// from the window start until the search time reaches the window end.
#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"
#include "passes/pass_record.h"
#include "passes/pass_search_settings.h"

namespace orbilo {

// True when pass holds a pass to store; false when this call found none (the
// window end was reached or a candidate was rejected), pass then undefined.
// searchTime always moves forward, or is at or beyond windowEnd. The
// satellite is initialised and propagates on from the last call; the observer's latitude, longitude and
// altitude are read, the rest of the frame is recomputed as the search goes.
// A search time
// outside Julian dates 0 .. 1e7, or a satellite that has decayed, ends the
// search: searchTime becomes windowEnd.
bool findNextPass(PassRecord& pass, JulianDate& searchTime, JulianDate windowEnd, SatPropagator& satellite,
                  ObserverFrame& observer, const PassSearchSettings& settings);

// The time searches below leave observer and satellite at the time they
// return.

// The next minimum of the observer-satellite range at or after t: to two
// seconds when the satellite is above the horizon there, to two minutes when
// not, unrefined when a low orbit cannot culminate at minCulmination; the
// window end when it lies beyond.
JulianDate findClosestApproach(ObserverFrame& observer, SatState& satellite, SatPropagator& propagator, JulianDate t,
                               JulianDate windowEnd, double minCulmination);

// The earliest time found (to a second) with the satellite at or above the
// horizon before culmination, searched back to lowerBound at most (which is
// returned when the satellite is up there). observer, satellite and look
// hold the state at the culmination on entry.
JulianDate findRise(LookAngles& look, ObserverFrame& observer, SatState& satellite, SatPropagator& propagator,
                    JulianDate culmination, JulianDate lowerBound, double halfPass);

// The last time found (to a second) at or above the horizon after
// culmination, or upperBound when the satellite is up there; the state as
// for findRise.
JulianDate findSet(LookAngles& look, ObserverFrame& observer, SatState& satellite, SatPropagator& propagator,
                   JulianDate culmination, JulianDate upperBound, double halfPass);

// Time of a sample between higher (nearer the culmination) and lower (nearer
// the horizon): where the satellite would be halfway between them in
// elevation if its ground distance changed linearly with time. aodp is the
// semi-major axis in Earth radii.
JulianDate sampleTimeBetween(const PassSample& higher, const PassSample& lower, double aodp);

}  // namespace orbilo
