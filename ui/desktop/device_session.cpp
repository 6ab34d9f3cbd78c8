/*
 * Carries program time forward from a tick's reading, and gathers a daemon link's state, with its
 * pending notice taken, into one report.
 */
#include "ui/desktop/device_session.h"

namespace orbilo {

JulianDate ProgramTimeline::now() const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - when).count();
    return at + seconds * rate / 86400.0;
}

LinkReport linkReport(DaemonLink& link) {
    LinkReport r;
    r.connected = link.connected();
    r.problem = link.problem();
    r.nextTry = link.nextTry();
    r.notice = link.takeNotice();
    return r;
}

}  // namespace orbilo
