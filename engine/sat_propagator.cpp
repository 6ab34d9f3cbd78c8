#include "engine/sat_propagator.h"

namespace orbilo {

SatPropagator::SatPropagator(const SatPropagator& other)
    : elements_(other.elements_), state_(other.state_), deep_(other.deep_) {
    attach();
}

SatPropagator& SatPropagator::operator=(const SatPropagator& other) {
    elements_ = other.elements_;
    state_ = other.state_;
    deep_ = other.deep_;
    attach();
    return *this;
}

int SatPropagator::init(const ElementSet& elements) {
    elements_ = elements;
    attach();
    return initPropagator(state_, elements_);
}

}  // namespace orbilo
