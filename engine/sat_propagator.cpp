/*
 * Loads new elements into a satellite, dropping any decay time found for the old ones, before the
 * model is initialised.
 */
#include "engine/sat_propagator.h"

namespace orbilo {

int SatPropagator::init(const ElementSet& elements) {
    elements_ = elements;
    decayedFrom_ = kNeverDecayed;
    attach();
    return initPropagator(state_, elements_);
}

}  // namespace orbilo
