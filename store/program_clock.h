#pragma once
// Program time: the device clock shifted to a moment the user chose and run
// at a rate the user chose. Not saved; every start begins in real time.
#include <cstdint>
#include <string>

#include "engine/time_base.h"

namespace orbilo {

// What a page's date and time buttons show.
struct ClockButtonTexts {
    bool redraw = false;    // the buttons need these texts set again
    std::string dateText;
    std::string timeText;
    bool inverted = false;  // drawn colour-inverted: program time is not real time
};

class ProgramClock {
public:
    virtual ~ProgramClock() = default;

    JulianDate now() const;
    // set(1.0, 0.0) returns to real time; anything else makes now() return t
    // at this instant and then move at rate r times the device clock.
    void set(double r, JulianDate t);
    bool isRealtime() const { return refDeviceJd < 0.0; }

    // The texts of the date and time buttons at program time now, in the
    // display zone, and whether they changed since the last call; force
    // redraws them anyway (a page being shown). A page's showOnPage calls
    // this on every tick.
    ClockButtonTexts updateButtonTexts(bool force);

    double rate = 1.0;
    double refDeviceJd = -1.0;
    double refProgramJd = 0.0;
    std::string lastTimeText;
    std::string lastDateText;
    int32_t lastRealtime = 1;
};

}  // namespace orbilo
