/*
 * Brings the observer frame and the satellite to one common time, derives the look angles from the
 * two, and packs them with the lighting flags into a pass sample. Sampling reads the state the
 * last evaluation left behind, so an evaluation has to come first.
 */
#include "passes/pass_evaluation.h"

#include "engine/sun.h"
#include "passes/pass_estimates.h"

namespace orbilo {

int evaluateGeometry(ObserverFrame& observer, SatState& satellite, SatPropagator& propagator, JulianDate t) {
    observerEci(observer, t);
    return propagator.propagate(t, satellite);
}

int evaluateLook(LookAngles& look, ObserverFrame& observer, SatState& satellite, SatPropagator& propagator,
                 JulianDate t) {
    const int status = evaluateGeometry(observer, satellite, propagator, t);
    // Runs whatever the status is, so the caller has to check the returned value before using
    // look.
    lookAngles(look, observer, satellite);
    return status;
}

PassSample sampleOfState(JulianDate time, const LookAngles& look, const ObserverFrame& observer,
                         const SatState& satellite, Twilight twilight) {
    const Vec3 sun = sunPosition(time);
    PassSample s;
    s.time = time;
    s.elevation = look.elevation;
    s.azimuth = look.azimuth;
    s.daylight = observerInDaylight(observer.position, sun, twilight) ? 1 : 0;
    s.sunlit = isSunlit(satellite, sun);
    return s;
}

}  // namespace orbilo
