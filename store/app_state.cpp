/*
 * Gives access to the program's clock, preferences and observer, and works out time zone offsets
 * from them. Each accessor falls back to a default object on its own, so any one of the three may
 * be left uninstalled.
 */
#include "store/app_state.h"

namespace orbilo {

namespace {
struct Defaults {
    ProgramClock clock;
    Prefs prefs;
    Observer observer;
};
Defaults& defaults() {
    // Built on the first call that needs it, then shared by all three accessors.
    static Defaults d;
    return d;
}
ProgramClock* installedClock = nullptr;
Prefs* installedPrefs = nullptr;
Observer* installedObserver = nullptr;
}  // namespace

ProgramClock& programClock() { return installedClock ? *installedClock : defaults().clock; }
Prefs& prefs() { return installedPrefs ? *installedPrefs : defaults().prefs; }
Observer& observer() { return installedObserver ? *installedObserver : defaults().observer; }

// Only the pointers are kept, so the objects must outlive their use here; null brings the default
// back.
void setAppState(ProgramClock* clock, Prefs* p, Observer* o) {
    installedClock = clock;
    installedPrefs = p;
    installedObserver = o;
}

double zoneHours(TimeZoneMode mode, double manualOffset, const Observer& o) {
    switch (mode) {
        case TimeZoneMode::SystemClock: return o.deviceTzOffset;
        case TimeZoneMode::Gmt: return 0.0;
        case TimeZoneMode::Manual: return manualOffset;
        case TimeZoneMode::Location: break;
    }
    // Reached for Location and for a mode value outside the enumeration.
    return o.location.tzOffset;
}

// The program's state is read here, where callers ask for the program's zones.
double clockZoneHours() { return zoneHours(prefs().clockZoneMode(), prefs().sysTzOffset, observer()); }
double displayZoneHours() { return zoneHours(prefs().displayZoneMode(), prefs().dispTzOffset, observer()); }

}  // namespace orbilo
