#include "store/program_clock.h"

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

}  // namespace orbilo
