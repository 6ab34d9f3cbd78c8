#pragma once
// The tracking engine: live positions for a set of satellites (a current
// one and its neighbours). Its caller ticks it on every timer event with the
// inputs of that moment; when a computation is due it recomputes exactly one
// tracked satellite (the current one every other time, the others in turn in
// between) and reports whether anything the views show changed.
//
// The engine reads nothing but its inputs: several engines can run in one
// process, each with its own slots, ticked in turn on one thread.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "engine/vec3.h"
#include "store/sat_db.h"
#include "tracking/due_timer.h"
#include "tracking/track_slot.h"

namespace orbilo {

constexpr int kMaxTrackSlots = kMaxTrackedSats;

// Program time the observer frame may lag behind (about 15 s).
constexpr double kObserverFrameMaxAge = 0.0001736;

// One tracked satellite: its view index in the satellite database and a copy
// of its record.
struct TrackedSat {
    int16_t satIndex = 0;
    SatRecord sat;
};

// The satellites to track, the current one among them.
struct TrackedSet {
    std::array<TrackedSat, kMaxTrackSlots> sats{};
    int16_t count = 0;
    int16_t currentSatIndex = -1;  // view index of the current satellite
};

// For which satellites the views want tracks drawn.
enum class TrackScope { None, Current, All };

struct TrackWants {
    bool footprint = false;  // the current satellite's
    TrackScope groundTracks = TrackScope::None;
    TrackScope skyTracks = TrackScope::None;
};

struct TrackingSettings {
    int32_t trackedSats = 1;   // how many satellites a tracked set holds
    int32_t calcInterval = 2;  // seconds
};

// Everything one call of the engine reads.
struct TrackingInputs {
    JulianDate now = 0.0;  // program time
    uint32_t tickMs = 0;   // the system's millisecond counter
    GeoPoint place;        // the observer
    TrackingSettings settings;
    TrackWants wants;
    const TrackedSet* tracked = nullptr;  // nullptr tracks nothing
};

class TrackingEngine {
public:
    TrackingEngine();

    // Starts afresh with the tracked set: every slot discarded, the observer
    // frame refreshed, the current satellite computed at the next tick.
    void rebuild(const TrackingInputs& in);
    // Follows the tracked set without computing: the slots of satellites
    // that stay keep their state and each other slot takes one of the
    // newcomers; a set of another size starts afresh. A new current
    // satellite is computed at the next tick.
    void follow(const TrackingInputs& in);
    // As follow, and the current satellite is computed at the next tick
    // whether or not it changed (a step or a tap on a satellite).
    void recentre(const TrackingInputs& in);
    // follow, then at most one computation, when one is due.
    void tick(const TrackingInputs& in);

    int16_t trackedCount() const { return count_; }
    const TrackSlot* slotAt(int16_t index) const;  // nullptr outside 0..count-1
    int16_t currentSlotIndex() const { return count_ > 0 ? current_ : -1; }
    bool computedThisTick() const { return computed_; }

    const ObserverFrame& observerFrame() const { return observerFrame_; }
    JulianDate observerFrameTime() const { return observerFrameTime_; }
    const Vec3& sunVector() const { return sunVector_; }

private:
    struct Storage {
        std::array<TrackSlot, kMaxTrackSlots> trackSlots;
        TrackSlot work;  // the copy a computation runs in
    };

    void refreshObserverFrame(const TrackingInputs& in);
    bool holdsExactly(const TrackedSet& set) const;
    void takeCurrent(const TrackedSet& set);
    int16_t chooseSlot();
    void computeSlot(int16_t k, const TrackingInputs& in);
    uint32_t intervalMs(int32_t calcInterval) const;

    std::unique_ptr<Storage> storage_;
    int16_t count_ = 0;
    int16_t current_ = 0;
    int16_t turn_ = 0;  // 0 .. 2·count-1: even turns compute the current satellite
    DueTimer due_;
    bool forceCurrent_ = false;  // compute the current satellite at the next tick
    bool computed_ = false;
    ObserverFrame observerFrame_;
    JulianDate observerFrameTime_ = 0.0;
    Vec3 sunVector_;
};

}  // namespace orbilo
