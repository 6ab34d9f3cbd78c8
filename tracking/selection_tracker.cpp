/*
 * Decides which satellites the classic window follows and feeds them to the tracking engine. The
 * tracked set is a copy taken from the database around its current satellite, renewed on a rebuild
 * or a recentre but not on a plain tick. Stepping or picking a slot first moves the database's
 * current satellite and then recentres, which falls back to a full rebuild when the set's size no
 * longer matches the engine's.
 */
#include "tracking/selection_tracker.h"

#include <algorithm>

namespace orbilo {

TrackedSet trackedSetOf(const SatDBInterface& db, int32_t trackedSats) {
    TrackedSet set;
    TrackedIndices ids{};
    const int16_t found = db.collectTracked(ids, db.current(), trackedSats);
    // Bounds the loop below to 0..kMaxTrackSlots; a negative result gives an empty set.
    set.count = std::clamp<int16_t>(found, 0, kMaxTrackSlots);
    for (int16_t i = 0; i < set.count; ++i) {
        set.sats[i].satIndex = ids[i];
        db.getByView(set.sats[i].sat, ids[i]);
    }
    set.currentSatIndex = db.current();
    return set;
}

namespace {
TrackScope scopeOf(int32_t currentOnly) { return currentOnly != 0 ? TrackScope::Current : TrackScope::All; }
}  // namespace

TrackWants classicTrackWants(PageId shown, const Prefs& prefs) {
    TrackWants wants;
    if (shown == PageId::Map) {
        wants.footprint = prefs.mapFootprint != 0;
        wants.groundTracks = scopeOf(prefs.mapOrbitCurrentOnly);
    } else if (shown == PageId::Sky) {
        wants.skyTracks = scopeOf(prefs.skyTrackCurrentOnly);
    }
    return wants;
}

TrackingInputs trackingInputsAt(JulianDate now, uint32_t tickMs, const Prefs& prefs, const Observer& observer,
                                TrackWants wants) {
    TrackingInputs in;
    in.now = now;
    in.tickMs = tickMs;
    in.place = observer.location.place;
    in.settings = {prefs.trackedSats, prefs.calcInterval};
    in.wants = wants;
    return in;
}

TrackingInputs SelectionTracker::withSet(const TrackingInputs& in) const {
    TrackingInputs own = in;
    // Points at the member itself, not a copy, so the returned inputs must not outlive this
    // tracker.
    own.tracked = &set_;
    return own;
}

void SelectionTracker::rebuild(const TrackingInputs& in) {
    // Without a database the set stays empty, and the engine is still rebuilt so that it drops
    // what it followed.
    set_ = TrackedSet{};
    if (db_) {
        SatRecord ignored;
        // Has to come before trackedSetOf, which collects the set around db_->current().
        db_->moveCurrentToSelected(ignored);
        set_ = trackedSetOf(*db_, in.settings.trackedSats);
    }
    engine_.rebuild(withSet(in));
}

void SelectionTracker::tick(const TrackingInputs& in) { engine_.tick(withSet(in)); }

void SelectionTracker::recentre(const TrackingInputs& in) {
    set_ = trackedSetOf(*db_, in.settings.trackedSats);
    if (set_.count != engine_.trackedCount()) {
        // The selection changed behind the set's back; start it afresh.
        rebuild(in);
        return;
    }
    engine_.recentre(withSet(in));
}

void SelectionTracker::stepPrevious(const TrackingInputs& in) {
    if (!db_) return;
    int16_t v = db_->current();
    // v goes in as the current index and comes back as the one to move to; on false the current
    // satellite and the set stay as they are.
    if (!db_->prevSelected(v)) return;
    db_->setCurrent(v);
    recentre(in);
}

void SelectionTracker::stepNext(const TrackingInputs& in) {
    if (!db_) return;
    int16_t v = db_->current();
    if (!db_->nextSelected(v)) return;
    db_->setCurrent(v);
    recentre(in);
}

void SelectionTracker::selectSlot(int16_t index, const TrackingInputs& in) {
    const TrackSlot* slot = engine_.slotAt(index);
    if (!slot || !db_) return;
    db_->setCurrent(slot->satIndex);
    SatRecord ignored;
    if (db_->moveCurrentToSelected(ignored)) recentre(in);
}

}  // namespace orbilo
