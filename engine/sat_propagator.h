#pragma once
// One satellite ready to propagate: its element set, its initialised model
// constants and its deep-space work area, kept together by value. A copy
// propagates on its own, from the state the original had when copied.
#include <type_traits>

#include "engine/element_set.h"
#include "engine/propagator.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"

namespace orbilo {

class SatPropagator {
public:
    SatPropagator() = default;
    explicit SatPropagator(const ElementSet& elements) { init(elements); }

    // Takes the element set and initialises the model for it (initPropagator's
    // result: 0 when ready, which it always is with the work area at hand).
    int init(const ElementSet& elements);

    // Position and velocity at t (propagate's result). A satellite found
    // decayed at some time after its epoch stays decayed at every later
    // time: the model's figures for times past its decay (an orbit that
    // dips below the limit and comes up again) describe no satellite.
    int propagate(JulianDate t, SatState& out) {
        if (t >= decayedFrom_) {
            out = SatState{};
            return kPropagateDecayed;
        }
        attach();
        const int result = orbilo::propagate(elements_, state_, out, t);
        if (result == kPropagateDecayed && t > elements_.epochJd) decayedFrom_ = t;
        return result;
    }

    const ElementSet& elements() const { return elements_; }
    // The model constants. Their deepState link is set afresh by init and
    // propagate; read the work area through deepState().
    const PropState& state() const { return state_; }
    const DeepState& deepState() const { return deep_; }

private:
    // The engine's PropState refers to its work area by address. Pointing it
    // at this object's own area before each use, rather than in a copy
    // constructor, keeps the type trivially copyable: the tracking engine
    // copies whole slots, propagator included, on every update.
    void attach() { state_.deepState = &deep_; }

    ElementSet elements_;
    PropState state_;
    DeepState deep_;
    JulianDate decayedFrom_ = kNeverDecayed;  // the earliest time found decayed

    static constexpr JulianDate kNeverDecayed = 1e300;
};

static_assert(std::is_trivially_copyable_v<SatPropagator>);

}  // namespace orbilo
