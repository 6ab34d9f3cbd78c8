#pragma once
// Program time: the device clock shifted to a moment the user chose and run
// at a rate the user chose. Not saved; every start begins in real time. The
// clock is a plain value: its owner reads the device clock (in UTC, by the
// program's clock zone) and hands the reading in.
#include <string>

#include "engine/time_base.h"

namespace orbilo {

class ProgramClock {
public:
    virtual ~ProgramClock() = default;

    // Program time when the device clock reads device (UTC).
    JulianDate now(JulianDate device) const;
    // set(1.0, 0.0, device) returns to real time; anything else makes now()
    // return t at the device time given and then move at rate r times the
    // device clock.
    void set(double r, JulianDate t, JulianDate device);
    bool isRealtime() const { return refDeviceJd < 0.0; }

    double rate = 1.0;
    double refDeviceJd = -1.0;
    double refProgramJd = 0.0;
};

// What the date and time buttons of a page show.
struct ClockButtonTexts {
    std::string dateText;
    std::string timeText;
    bool inverted = false;  // drawn colour-inverted: program time is not real time

    bool operator==(const ClockButtonTexts&) const = default;
};

// The texts for program time t in a display zone (hours east).
ClockButtonTexts clockButtonTexts(JulianDate t, double displayZoneHours, bool realtime);

}  // namespace orbilo
