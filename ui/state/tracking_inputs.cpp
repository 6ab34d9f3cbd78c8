#include "ui/state/tracking_inputs.h"

namespace orbilo {

TrackingInputs trackingInputsOf(const ProgramState& state, TrackWants wants, uint32_t tickMs) {
    TrackingInputs in;
    in.now = state.now();
    in.tickMs = tickMs;
    in.place = state.observer.location.place;
    in.settings = {state.prefs.trackedSats, state.prefs.calcInterval};
    in.wants = wants;
    return in;
}

}  // namespace orbilo
