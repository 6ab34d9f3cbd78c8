#pragma once
// A selection tracker driven by records the test sets, the way the classic
// window drives its own: at each call the inputs are read from the
// preferences, the observer, the clock (on the test's device time) and the
// shown page.
#include "engine/system_services.h"
#include "store/observer.h"
#include "store/page_id.h"
#include "store/prefs.h"
#include "store/program_clock.h"
#include "store/time_zones.h"
#include "tracking/selection_tracker.h"

namespace orbilo::test {

struct TrackerUnderTest {
    explicit TrackerUnderTest(SatDBInterface* db) : tracker(db) {}

    Prefs prefs;
    Observer observer;
    ProgramClock clock;
    PageId page = PageId::Map;
    SelectionTracker tracker;

    JulianDate device() const { return deviceNow(clockZoneHours(prefs, observer)); }
    JulianDate now() const { return clock.now(device()); }
    void setClock(double rate, JulianDate t) { clock.set(rate, t, device()); }
    TrackingInputs inputs() const;

    void rebuild() { tracker.rebuild(inputs()); }
    void tick() { tracker.tick(inputs()); }
    void stepPrevious() { tracker.stepPrevious(inputs()); }
    void stepNext() { tracker.stepNext(inputs()); }
    void selectSlot(int16_t index) { tracker.selectSlot(index, inputs()); }

    const TrackingEngine& engine() const { return tracker.engine(); }
    int16_t trackedCount() const { return engine().trackedCount(); }
    const TrackSlot* slotAt(int16_t index) const { return engine().slotAt(index); }
    int16_t currentSlotIndex() const { return engine().currentSlotIndex(); }
    bool computedThisTick() const { return engine().computedThisTick(); }
    const ObserverFrame& observerFrame() const { return engine().observerFrame(); }
    JulianDate observerFrameTime() const { return engine().observerFrameTime(); }
};

inline TrackingInputs TrackerUnderTest::inputs() const {
    return trackingInputsAt(now(), systemServices().tickCount(), prefs, observer, classicTrackWants(page, prefs));
}

}  // namespace orbilo::test
