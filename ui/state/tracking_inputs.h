#pragma once
// What a window's tracking engine reads at one moment, taken from the
// program state once, at the top of a tick or an event.
#include <cstdint>

#include "store/page_id.h"
#include "store/prefs.h"
#include "tracking/selection_tracker.h"
#include "ui/state/program_state.h"

namespace orbilo {

// Program time now, the observer's place and the preferences' tracking
// settings, with the wanted tracks and the millisecond counter's reading.
TrackingInputs trackingInputsOf(const ProgramState& state, TrackWants wants, uint32_t tickMs);

}  // namespace orbilo
