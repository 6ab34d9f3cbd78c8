#pragma once
// Evaluating a satellite and the observer at one time, as the pass search
// does it over and over.
#include "engine/element_set.h"
#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"
#include "passes/pass_record.h"
#include "store/settings_types.h"

namespace orbilo {

// The observer frame and the satellite at t: all the range rate needs.
// Both return the propagation's result (kPropagateOk, ...).
int evaluateGeometry(ObserverFrame& observer, SatState& satellite, SatPropagator& propagator, JulianDate t);

// The same and the look angles.
int evaluateLook(LookAngles& look, ObserverFrame& observer, SatState& satellite, SatPropagator& propagator,
                 JulianDate t);

// A sample of the state evaluated last, stamped with time and lit by the Sun at time.
PassSample sampleOfState(JulianDate time, const LookAngles& look, const ObserverFrame& observer,
                         const SatState& satellite, Twilight twilight);

}  // namespace orbilo
