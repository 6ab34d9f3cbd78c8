#include "store/program_clock.h"

#include "engine/time_text.h"
#include "store/app_state.h"

namespace orbilo {

JulianDate ProgramClock::now() const {
    const JulianDate sys = deviceNow(clockZoneHours());
    if (refDeviceJd > 0.0) return (sys - refDeviceJd) * rate + refProgramJd;
    return sys;
}

void ProgramClock::set(double r, JulianDate t) {
    if (r == 1.0 && t == 0.0) {
        rate = 1.0;
        refDeviceJd = -1.0;
        refProgramJd = 0.0;
        return;
    }
    rate = r;
    refDeviceJd = deviceNow(clockZoneHours());
    refProgramJd = t;
}

ClockButtonTexts ProgramClock::updateButtonTexts(bool force) {
    const JulianDate t = now();
    const double zone = displayZoneHours();
    ClockButtonTexts shown;
    shown.dateText = formatDateShort(t, zone);
    shown.timeText = formatTime(t, zone);
    const bool realtime = isRealtime();
    shown.inverted = !realtime;

    const bool realtimeChanged = (realtime ? 1 : 0) != lastRealtime || force;
    shown.redraw = realtimeChanged || shown.timeText != lastTimeText || shown.dateText != lastDateText;

    lastRealtime = realtime ? 1 : 0;
    lastTimeText = shown.timeText;
    lastDateText = shown.dateText;
    return shown;
}

}  // namespace orbilo
