#include "engine/sat_propagator.h"

namespace orbilo {

int SatPropagator::init(const ElementSet& elements) {
    elements_ = elements;
    decayedFrom_ = kNeverDecayed;
    attach();
    return initPropagator(state_, elements_);
}

int SatPropagator::propagate(JulianDate t, SatState& out) {
    if (t >= decayedFrom_) {
        out = SatState{};
        return kPropagateDecayed;
    }
    attach();
    const int result = orbilo::propagate(elements_, state_, out, t);
    if (result == kPropagateDecayed && t > elements_.epochJd) decayedFrom_ = t;
    return result;
}

}  // namespace orbilo
