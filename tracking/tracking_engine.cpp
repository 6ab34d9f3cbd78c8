/*
 * Spreads the computing of several satellites over many ticks. A tick first matches the slots to
 * the tracked set, refreshes the observer frame once it has aged, then computes at most one slot,
 * when the timer is due or forceCurrent_ is set. follow, recentre and rebuild compute nothing
 * themselves; they raise forceCurrent_ where the next tick should not wait. count_, current_ and
 * turn_ together decide whose turn it is, so a set of another size goes through rebuild, which
 * resets them.
 */
#include "tracking/tracking_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/sun.h"
#include "tracking/ground_track.h"
#include "tracking/sky_track.h"
#include "tracking/slot_propagation.h"

namespace orbilo {

namespace {
const TrackedSet kNothingTracked;

const TrackedSet& trackedSetOf(const TrackingInputs& in) { return in.tracked ? *in.tracked : kNothingTracked; }

void fillSlot(TrackSlot& slot, const TrackedSat& tracked) {
    slot = TrackSlot{};
    slot.satIndex = tracked.satIndex;
    slot.sat = tracked.sat;
}

bool wanted(TrackScope scope, bool isCurrent) {
    return scope == TrackScope::All || (scope == TrackScope::Current && isCurrent);
}
}  // namespace

TrackingEngine::TrackingEngine() : storage_(std::make_unique<Storage>()) {}

const TrackSlot* TrackingEngine::slotAt(int16_t index) const {
    if (index < 0 || index >= count_) return nullptr;
    return &storage_->trackSlots[index];
}

void TrackingEngine::refreshObserverFrame(const TrackingInputs& in) {
    observerFrame_.place = in.place;
    observerEci(observerFrame_, in.now);
    observerFrameTime_ = in.now;
}

// Leaves current_ alone when no slot matches, so callers set it to 0 first; a set that lacks its
// current satellite then falls back to slot 0.
void TrackingEngine::takeCurrent(const TrackedSet& set) {
    for (int16_t s = 0; s < count_; ++s)
        if (storage_->trackSlots[s].satIndex == set.currentSatIndex) current_ = s;
}

void TrackingEngine::rebuild(const TrackingInputs& in) {
    const TrackedSet& set = trackedSetOf(in);
    count_ = std::clamp<int16_t>(set.count, 0, kMaxTrackSlots);
    for (int16_t i = 0; i < count_; ++i) fillSlot(storage_->trackSlots[i], set.sats[i]);
    refreshObserverFrame(in);
    current_ = 0;
    takeCurrent(set);
    turn_ = 0;
    due_.reset();
    forceCurrent_ = true;
}

void TrackingEngine::follow(const TrackingInputs& in) {
    const TrackedSet& set = trackedSetOf(in);
    if (set.count != count_) {
        rebuild(in);
        return;
    }
    auto& trackSlots = storage_->trackSlots;
    // Pairs slots with set entries one to one by satIndex. used keeps a repeated index from
    // claiming the same entry twice, and as both sides hold count_ items, an unpaired slot has an
    // unused entry left for the search below. Slots 5, 7, 9 against a set of 7, 9, 11: the first
    // slot takes 11, the other two keep their state.
    std::array<bool, kMaxTrackSlots> staying{}, used{};
    for (int16_t s = 0; s < count_; ++s) {
        for (int16_t j = 0; j < count_; ++j) {
            if (!used[j] && trackSlots[s].satIndex == set.sats[j].satIndex) {
                staying[s] = used[j] = true;
                break;
            }
        }
    }
    bool changed = false;
    int16_t next = 0;
    for (int16_t s = 0; s < count_; ++s) {
        if (staying[s]) continue;
        while (used[next]) ++next;
        used[next] = true;
        fillSlot(trackSlots[s], set.sats[next]);
        changed = true;
    }
    const int16_t before = current_;
    current_ = 0;
    takeCurrent(set);
    // changed counts on its own: a newcomer can land in the slot that was already current, which
    // leaves the index as it was.
    if (changed || current_ != before) forceCurrent_ = true;
}

void TrackingEngine::recentre(const TrackingInputs& in) {
    follow(in);
    forceCurrent_ = true;
}

uint32_t TrackingEngine::intervalMs(int32_t calcInterval) const {
    const int32_t seconds = std::clamp(calcInterval, 1, 30);
    uint32_t interval = static_cast<uint32_t>(seconds) * 1000u;
    // The current satellite gets every other computation, so halving keeps its own pace: at 2 s
    // with three slots, one slot is computed every 1000 ms and the current one every 2000 ms.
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
            // Skipping the current satellite uses up its odd turn as well: with three slots and
            // slot 0 current, the order is 0, 1, 0, 2.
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

void TrackingEngine::tick(const TrackingInputs& in) {
    follow(in);
    computed_ = false;

    if (std::fabs(in.now - observerFrameTime_) > kObserverFrameMaxAge) {
        refreshObserverFrame(in);
        computed_ = true;
    }
    if (!due_.isDue(in.tickMs) && !forceCurrent_) return;
    computed_ = true;

    if (count_ > 0) computeSlot(chooseSlot(), in);
    forceCurrent_ = false;

    due_.schedule(in.tickMs, intervalMs(in.settings.calcInterval));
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
    if (isCurrent && in.wants.footprint) {
        computeFootprint(work.subPoint, work.footprint);
        work.footprintCount = kFootprintPoints;
    } else {
        // Also clears the footprint of a satellite that has stopped being the current one.
        work.footprintCount = 0;
    }
    if (wanted(in.wants.groundTracks, isCurrent)) updateGroundTrack(work, t);
    if (wanted(in.wants.skyTracks, isCurrent)) updateSkyTrack(work, observerFrame_);

    slot = work;
}

}  // namespace orbilo
