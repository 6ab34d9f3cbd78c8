#pragma once
// A tracker ticked as the classic window ticks it: at every tick the inputs
// are read from the records, the device clock and the tick counter.
#include "engine/system_services.h"
#include "store/observer.h"
#include "store/prefs.h"
#include "store/program_clock.h"
#include "store/time_zones.h"
#include "tracking/selection_tracker.h"

namespace orbilo::bench {

struct BenchTracker {
    explicit BenchTracker(SatDBInterface* db) : tracker(db) {}

    Prefs prefs;
    Observer observer;
    ProgramClock clock;
    PageId page = PageId::Map;
    SelectionTracker tracker;

    JulianDate device() const { return deviceNow(clockZoneHours(prefs, observer)); }
    void setClock(double rate, JulianDate t) { clock.set(rate, t, device()); }
    TrackingInputs inputs() const {
        return trackingInputsAt(clock.now(device()), systemServices().tickCount(), prefs, observer,
                                classicTrackWants(page, prefs));
    }
    void rebuild() { tracker.rebuild(inputs()); }
    void tick() { tracker.tick(inputs()); }
    const TrackingEngine& engine() const { return tracker.engine(); }
};

}  // namespace orbilo::bench
