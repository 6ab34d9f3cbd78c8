#include "tracking/tracking_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/sun.h"
#include "engine/system_services.h"
#include "store/app_state.h"
#include "tracking/ground_track.h"
#include "tracking/sky_track.h"
#include "tracking/slot_propagation.h"
#include "tracking/visible_page.h"

namespace orbilo {

void TrackingEngine::allocate() {
    storage_ = std::make_unique<Storage>();
    count_ = 0;
}

void TrackingEngine::release() {
    storage_.reset();
    count_ = 0;
}

const TrackSlot* TrackingEngine::slotAt(int16_t index) const {
    if (index < 0 || index >= count_) return nullptr;
    return &storage_->trackSlots[index];
}

void TrackingEngine::refreshObserverFrame(JulianDate t) {
    const LocationRecord& location = observer().location;
    observerFrame_.latitude = location.latitude;
    observerFrame_.longitude = location.longitude;
    observerFrame_.altitude = location.altitude;
    observerEci(observerFrame_, t);
    observerFrameTime_ = t;
}

void TrackingEngine::fillSlot(TrackSlot& slot, int16_t satIndex) {
    slot = TrackSlot{};
    slot.satIndex = satIndex;
    database_->getByView(slot.sat, satIndex);
}

void TrackingEngine::rebuild() {
    count_ = 0;
    if (storage_ && database_) {
        SatRecord ignored;
        database_->currentSelected(ignored);
        TrackedIndices ids{};
        const int16_t found = database_->collectTracked(ids, database_->current());
        count_ = std::clamp<int16_t>(found, 0, kMaxTrackSlots);
        for (int16_t i = 0; i < count_; ++i) fillSlot(storage_->trackSlots[i], ids[i]);
    }
    refreshObserverFrame(programClock().now());
    current_ = 0;
    turn_ = 0;
    due_.reset();
    forceCurrent_ = 1;
}

// Re-centring after the database's current satellite changed: the slots of
// satellites that stay in the set keep their state; each other slot takes
// one of the newcomers.
void TrackingEngine::recentre() {
    if (!storage_ || !database_) return;
    TrackedIndices ids{};
    const int16_t found = database_->collectTracked(ids, database_->current());
    if (found != count_) {
        // The selection changed behind the set's back; start it afresh.
        rebuild();
        return;
    }
    auto& trackSlots = storage_->trackSlots;
    std::array<bool, kMaxTrackSlots> staying{}, used{};
    for (int16_t s = 0; s < count_; ++s) {
        for (int16_t j = 0; j < count_; ++j) {
            if (!used[j] && trackSlots[s].satIndex == ids[j]) {
                staying[s] = used[j] = true;
                break;
            }
        }
    }
    int16_t nextId = 0;
    for (int16_t s = 0; s < count_; ++s) {
        if (staying[s]) continue;
        while (used[nextId]) ++nextId;
        used[nextId] = true;
        fillSlot(trackSlots[s], ids[nextId]);
    }
    current_ = 0;
    for (int16_t s = 0; s < count_; ++s)
        if (trackSlots[s].satIndex == database_->current()) current_ = s;
    forceCurrent_ = 1;
}

void TrackingEngine::stepPrevious() {
    if (!database_) return;
    int16_t v = database_->current();
    if (!database_->prevSelected(v)) return;
    database_->setCurrent(v);
    recentre();
}

void TrackingEngine::stepNext() {
    if (!database_) return;
    int16_t v = database_->current();
    if (!database_->nextSelected(v)) return;
    database_->setCurrent(v);
    recentre();
}

void TrackingEngine::selectSlot(int16_t index) {
    if (index < 0 || index >= count_ || !database_) return;
    database_->setCurrent(storage_->trackSlots[index].satIndex);
    SatRecord ignored;
    if (database_->currentSelected(ignored)) recentre();
}

uint32_t TrackingEngine::intervalMs() const {
    const int32_t seconds = std::clamp(prefs().calcInterval, 1, 30);
    uint32_t interval = static_cast<uint32_t>(seconds) * 1000u;
    if (count_ > 1) interval /= 2;
    return interval;
}

// The turn rule: even turns take the current satellite, odd turns the others
// in order, skipping the current one; satellites never computed go first.
int16_t TrackingEngine::chooseSlot() {
    int16_t k = current_;
    if (turn_ % 2 == 1) {
        int16_t c = turn_ / 2;
        if (c == current_) {
            c = c + 1 < count_ ? c + 1 : 0;
            turn_ += 2;
        }
        k = c;
        const auto& trackSlots = storage_->trackSlots;
        if (trackSlots[c].propReady) {
            for (int16_t i = 0; i < count_; ++i) {
                if (!trackSlots[i].propReady) {
                    k = i;
                    break;
                }
            }
        }
    }
    if (forceCurrent_) k = current_;
    return k;
}

void TrackingEngine::tick() {
    const uint32_t now = systemServices().tickCount();
    const JulianDate t = programClock().now();
    computed_ = 0;

    if (std::fabs(t - observerFrameTime_) > kObserverFrameMaxAge) {
        refreshObserverFrame(t);
        computed_ = 1;
    }
    if (!due_.isDue(now) && !forceCurrent_) return;
    computed_ = 1;

    if (count_ > 0) computeSlot(chooseSlot(), t);
    forceCurrent_ = 0;

    due_.schedule(now, intervalMs());
    if (++turn_ >= 2 * count_) turn_ = 0;
}

void TrackingEngine::computeSlot(int16_t k, JulianDate t) {
    TrackSlot& slot = storage_->trackSlots[k];
    TrackSlot& work = storage_->work;
    work = slot;
    if (!work.propReady) initSlotPropagator(work);

    SatState state;
    if (!propagateSlot(work, t, state)) {
        // Keep what the slot showed; only the propagation state moves on.
        slot.propReady = work.propReady;
        slot.prop = work.prop;
        slot.deepArea = work.deepArea;
        return;
    }
    work.state = state;
    lookAngles(work.look, observerFrame_, state);
    sunVector_ = sunPosition(t);
    work.sunlit = isSunlit(state, sunVector_);
    geodeticFromEci(work.subPoint, state, t);
    work.time = t;
    work.valid = 1;

    const bool isCurrent = k == current_;
    const bool onMap = visiblePage() == PageId::Map;
    const bool onSky = visiblePage() == PageId::Sky;
    const Prefs& p = prefs();
    if (onMap && isCurrent && p.mapFootprint != 0) {
        computeFootprint(work.subPoint, work.footprint);
        work.footprintCount = kFootprintPoints;
    } else {
        work.footprintCount = 0;
    }
    if (onMap && (isCurrent || p.mapOrbitCurrentOnly == 0)) updateGroundTrack(work, t);
    if (onSky && (isCurrent || p.skyTrackCurrentOnly == 0)) updateSkyTrack(work, observerFrame_);

    slot = work;
}

TrackingEngine& trackingEngine() {
    static TrackingEngine engine;
    return engine;
}

}  // namespace orbilo
