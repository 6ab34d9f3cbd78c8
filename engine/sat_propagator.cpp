#include "engine/sat_propagator.h"

namespace orbilo {

int SatPropagator::init(const ElementSet& elements) {
    elements_ = elements;
    attach();
    return initPropagator(state_, elements_);
}

}  // namespace orbilo
