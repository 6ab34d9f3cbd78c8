#pragma once
// The date and time buttons (1015, 1016) that every page and the pass plot
// carry: program time in the display zone, drawn inverted when it is not
// real time.
class QWidget;

namespace orbilo {

class ProgramClock;

// Sets the buttons' texts when the time, the date or the real-time state
// changed since the clock last drew them, or when force is set.
void showClockOnPage(ProgramClock& clock, QWidget* page, bool force);

}  // namespace orbilo
