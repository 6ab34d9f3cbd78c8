#pragma once
// The date and time buttons (1015, 1016) that every page and the pass plot
// carry: program time in the display zone, drawn inverted when it is not
// real time.
#include "store/program_clock.h"

class QWidget;

namespace orbilo {

inline constexpr int kIdDateButton = 1015;
inline constexpr int kIdTimeButton = 1016;

// What one window's buttons show, so that they are set only when that changes.
class ClockButtonShown {
public:
    // Sets the owner's buttons to the texts when they differ from what the
    // buttons show, or when force is set (the owner being shown).
    void show(QWidget* owner, const ClockButtonTexts& texts, bool force);

private:
    ClockButtonTexts shown_;
    bool any_ = false;
};

}  // namespace orbilo
