/*
 * Maps device time to program time along a straight line through the moment of the last set(), and
 * formats the clock buttons' texts.
 */
#include "store/program_clock.h"

#include "engine/time_text.h"

namespace orbilo {

JulianDate ProgramClock::now(JulianDate device) const {
    // At rate 10, half a day on the device moves program time by 5 days.
    if (refDeviceJd > 0.0) return (device - refDeviceJd) * rate + refProgramJd;
    return device;
}

void ProgramClock::set(double r, JulianDate t, JulianDate device) {
    if (r == 1.0 && t == 0.0) {
        rate = 1.0;
        refDeviceJd = -1.0;
        refProgramJd = 0.0;
        return;
    }
    rate = r;
    refDeviceJd = device;
    refProgramJd = t;
}

ClockButtonTexts clockButtonTexts(JulianDate t, double displayZoneHours, bool realtime) {
    return {formatDateShort(t, displayZoneHours), formatTime(t, displayZoneHours), !realtime};
}

}  // namespace orbilo
