#pragma once
// One satellite ready to propagate: its element set, its initialised model
// constants and its deep-space work area, kept together. A plain value: a
// copy propagates on its own, from the state the original had when copied.
#include "engine/element_set.h"
#include "engine/propagator.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"

namespace orbilo {

class SatPropagator {
public:
    SatPropagator() { attach(); }
    explicit SatPropagator(const ElementSet& elements) { init(elements); }

    // A copy (or a move, which copies) attaches its own work area.
    SatPropagator(const SatPropagator& other);
    SatPropagator& operator=(const SatPropagator& other);

    // Takes the element set and initialises the model for it (initPropagator's
    // result: 0 when ready, which it always is with the work area attached).
    int init(const ElementSet& elements);

    // Position and velocity at t (propagate's result).
    int propagate(JulianDate t, SatState& out) { return orbilo::propagate(elements_, state_, out, t); }

    const ElementSet& elements() const { return elements_; }
    const PropState& state() const { return state_; }
    const DeepState& deepState() const { return deep_; }

private:
    void attach() { state_.deepState = &deep_; }

    ElementSet elements_;
    PropState state_;
    DeepState deep_;
};

}  // namespace orbilo
