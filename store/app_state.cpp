#include "store/app_state.h"

namespace orbilo {

namespace {
struct Defaults {
    ProgramClock clock;
    Prefs prefs;
    Observer observer;
};
Defaults& defaults() {
    static Defaults d;
    return d;
}
ProgramClock* installedClock = nullptr;
Prefs* installedPrefs = nullptr;
Observer* installedObserver = nullptr;

double resolveZone(int32_t mode, double manualOffset) {
    switch (mode) {
        case 0: return observer().deviceTzOffset;
        case 2: return 0.0;
        case 3: return manualOffset;
        default: return observer().location.tzOffset;
    }
}
}  // namespace

ProgramClock& programClock() { return installedClock ? *installedClock : defaults().clock; }
Prefs& prefs() { return installedPrefs ? *installedPrefs : defaults().prefs; }
Observer& observer() { return installedObserver ? *installedObserver : defaults().observer; }

void setAppState(ProgramClock* clock, Prefs* p, Observer* o) {
    installedClock = clock;
    installedPrefs = p;
    installedObserver = o;
}

double clockZoneHours() { return resolveZone(prefs().sysTzMode, prefs().sysTzOffset); }
double displayZoneHours() { return resolveZone(prefs().dispTzMode, prefs().dispTzOffset); }

}  // namespace orbilo
