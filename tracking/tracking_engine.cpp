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

// The one place the engine reads the program's state.
TrackingInputs TrackingEngine::readProgramState() {
    const Prefs& p = prefs();
    const LocationRecord& location = observer().location;
    TrackingInputs in;
    in.now = programClock().now();
    in.place = {location.latitude, location.longitude, location.altitude};
    in.trackedSats = p.trackedSats;
    in.calcInterval = p.calcInterval;
    in.mapFootprint = p.mapFootprint != 0;
    in.mapOrbitCurrentOnly = p.mapOrbitCurrentOnly != 0;
    in.skyTrackCurrentOnly = p.skyTrackCurrentOnly != 0;
    const PageId page = visiblePage();
    in.mapShown = page == PageId::Map;
    in.skyShown = page == PageId::Sky;
    return in;
}

void TrackingEngine::refreshObserverFrame(const TrackingInputs& in) {
    observerFrame_.place = in.place;
    observerEci(observerFrame_, in.now);
    observerFrameTime_ = in.now;
}

void TrackingEngine::fillSlot(TrackSlot& slot, int16_t satIndex) {
    slot = TrackSlot{};
    slot.satIndex = satIndex;
    database_->getByView(slot.sat, satIndex);
}

void TrackingEngine::rebuild() { rebuild(readProgramState()); }

void TrackingEngine::rebuild(const TrackingInputs& in) {
    count_ = 0;
    if (storage_ && database_) {
        SatRecord ignored;
        database_->moveCurrentToSelected(ignored);
        TrackedIndices ids{};
        const int16_t found = database_->collectTracked(ids, database_->current(), in.trackedSats);
        count_ = std::clamp<int16_t>(found, 0, kMaxTrackSlots);
        for (int16_t i = 0; i < count_; ++i) fillSlot(storage_->trackSlots[i], ids[i]);
    }
    refreshObserverFrame(in);
    current_ = 0;
    turn_ = 0;
    due_.reset();
    forceCurrent_ = true;
}

// Re-centring after the database's current satellite changed: the slots of
// satellites that stay in the set keep their state; each other slot takes
// one of the newcomers.
void TrackingEngine::recentre(const TrackingInputs& in) {
    if (!storage_ || !database_) return;
    TrackedIndices ids{};
    const int16_t found = database_->collectTracked(ids, database_->current(), in.trackedSats);
    if (found != count_) {
        // The selection changed behind the set's back; start it afresh.
        rebuild(in);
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
    forceCurrent_ = true;
}

void TrackingEngine::stepPrevious() {
    if (!database_) return;
    int16_t v = database_->current();
    if (!database_->prevSelected(v)) return;
    database_->setCurrent(v);
    recentre(readProgramState());
}

void TrackingEngine::stepNext() {
    if (!database_) return;
    int16_t v = database_->current();
    if (!database_->nextSelected(v)) return;
    database_->setCurrent(v);
    recentre(readProgramState());
}

void TrackingEngine::selectSlot(int16_t index) {
    if (index < 0 || index >= count_ || !database_) return;
    database_->setCurrent(storage_->trackSlots[index].satIndex);
    SatRecord ignored;
    if (database_->moveCurrentToSelected(ignored)) recentre(readProgramState());
}

uint32_t TrackingEngine::intervalMs(int32_t calcInterval) const {
    const int32_t seconds = std::clamp(calcInterval, 1, 30);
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
    const TrackingInputs in = readProgramState();
    computed_ = false;

    if (std::fabs(in.now - observerFrameTime_) > kObserverFrameMaxAge) {
        refreshObserverFrame(in);
        computed_ = true;
    }
    if (!due_.isDue(now) && !forceCurrent_) return;
    computed_ = true;

    if (count_ > 0) computeSlot(chooseSlot(), in);
    forceCurrent_ = false;

    due_.schedule(now, intervalMs(in.calcInterval));
    if (++turn_ >= 2 * count_) turn_ = 0;
}

void TrackingEngine::computeSlot(int16_t k, const TrackingInputs& in) {
    const JulianDate t = in.now;
    TrackSlot& slot = storage_->trackSlots[k];
    TrackSlot& work = storage_->work;
    work = slot;
    if (!work.propReady) initSlotPropagator(work);

    SatState state;
    if (!propagateSlot(work, t, state)) {
        // Keep what the slot showed; only the propagation state moves on.
        slot.propReady = work.propReady;
        slot.propagator = work.propagator;
        return;
    }
    work.state = state;
    lookAngles(work.look, observerFrame_, state);
    sunVector_ = sunPosition(t);
    work.sunlit = isSunlit(state, sunVector_);
    geodeticFromEci(work.subPoint, state, t);
    work.time = t;
    work.valid = true;

    const bool isCurrent = k == current_;
    if (in.mapShown && isCurrent && in.mapFootprint) {
        computeFootprint(work.subPoint, work.footprint);
        work.footprintCount = kFootprintPoints;
    } else {
        work.footprintCount = 0;
    }
    if (in.mapShown && (isCurrent || !in.mapOrbitCurrentOnly)) updateGroundTrack(work, t);
    if (in.skyShown && (isCurrent || !in.skyTrackCurrentOnly)) updateSkyTrack(work, observerFrame_);

    slot = work;
}

TrackingEngine& trackingEngine() {
    static TrackingEngine engine;
    return engine;
}

}  // namespace orbilo
