/*
 * Gathers one moment's tracking inputs from the program state without changing it.
 */
#include "ui/state/tracking_inputs.h"

namespace orbilo {

TrackingInputs trackingInputsOf(const ProgramState& state, TrackWants wants, uint32_t tickMs) {
    return trackingInputsAt(state.now(), tickMs, state.prefs, state.observer, wants);
}

}  // namespace orbilo
