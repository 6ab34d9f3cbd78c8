/*
 * Chooses between the near-Earth and deep-space models once, at initialisation, and records the
 * choice in the deep flag that later propagation follows.
 */
#include "engine/propagator.h"

#include "engine/constants.h"
#include "engine/sgp_common.h"

namespace orbilo {

namespace {
constexpr double kDeepSpacePeriodMinutes = 225.0;
}

int initPropagator(PropState& state, const ElementSet& elements) {
    // The link is saved across the reset, since assigning a fresh PropState would null it.
    DeepState* const deep = state.deepState;
    state = PropState{};
    state.deepState = deep;
    if (deep) *deep = DeepState{};

    const sgp::Recovered r = sgp::recoverMeanMotion(elements);
    // The period comes from the recovered mean motion, not from the one in the element set.
    if (kTwoPi / r.xnodp >= kDeepSpacePeriodMinutes) {
        state.deep = 1;
        if (!deep) return 1;
        sdp4Init(state, elements);
        return 0;
    }
    sgp4Init(state, elements);
    return 0;
}

int propagate(const ElementSet& elements, const PropState& state, SatState& out, JulianDate t) {
    return state.deep ? sdp4Propagate(elements, state, out, t) : sgp4Propagate(elements, state, out, t);
}

}  // namespace orbilo
