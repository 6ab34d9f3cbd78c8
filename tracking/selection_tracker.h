#pragma once
// The classic window's tracking: the satellite database's current satellite
// and its nearest selected neighbours, followed by one tracking engine. The
// current satellite is the database's (view state the caller owns); the
// tracker moves it as the user steps or taps, and hands the engine the set.
#include <cstdint>

#include "store/observer.h"
#include "store/page_id.h"
#include "store/prefs.h"
#include "store/sat_db.h"
#include "tracking/tracking_engine.h"

namespace orbilo {

// The database's current satellite and its nearest selected neighbours,
// at most trackedSats of them (SatDBInterface::collectTracked).
TrackedSet trackedSetOf(const SatDBInterface& db, int32_t trackedSats);

// The tracks the classic window's shown page draws: footprint and ground
// tracks on the map, sky tracks on the sky page, for the current satellite
// or all as the preferences say; none on the other pages.
TrackWants classicTrackWants(PageId shown, const Prefs& prefs);

// The inputs at program time now: the observer's place and the preferences'
// tracking settings, with the wanted tracks and the millisecond counter.
TrackingInputs trackingInputsAt(JulianDate now, uint32_t tickMs, const Prefs& prefs, const Observer& observer,
                                TrackWants wants);

class SelectionTracker {
public:
    // The database the tracked set comes from; nullptr tracks nothing.
    explicit SelectionTracker(SatDBInterface* db = nullptr) : db_(db) {}
    void useDatabase(SatDBInterface* db) { db_ = db; }

    // Makes the nearest selected satellite current and starts the tracked
    // set afresh. in.tracked is ignored here and below: the tracker hands in
    // its own set.
    void rebuild(const TrackingInputs& in);
    void tick(const TrackingInputs& in);
    // Make the previous or next selected satellite, or a slot's satellite,
    // current and re-centre the set, keeping the slots of those that stay.
    void stepPrevious(const TrackingInputs& in);
    void stepNext(const TrackingInputs& in);
    void selectSlot(int16_t index, const TrackingInputs& in);

    const TrackingEngine& engine() const { return engine_; }
    const TrackedSet& trackedSet() const { return set_; }

private:
    TrackingInputs withSet(const TrackingInputs& in) const;
    void recentre(const TrackingInputs& in);

    SatDBInterface* db_;
    TrackedSet set_;
    TrackingEngine engine_;
};

}  // namespace orbilo
