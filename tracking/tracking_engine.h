#pragma once
// The tracking engine: live positions for the current satellite of the
// satellite database and its nearest selected neighbours. The map and sky
// pages call tick() on every timer event; when a computation is due it
// recomputes exactly one tracked satellite (the current one every other time,
// the others in turn in between) and reports whether anything the pages show
// changed. One engine per process (trackingEngine()).
//
// The engine reads the program's state (clock, preferences, observer, shown
// page) once at the top of each public call, into TrackingInputs, and hands
// that down; nothing below the public calls reads it again.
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

// What one call of the engine reads of the program's state.
struct TrackingInputs {
    JulianDate now = 0.0;                   // program time
    GeoPoint place;                         // the observer
    int32_t trackedSats = 1;
    int32_t calcInterval = 2;               // seconds
    bool mapFootprint = true;
    bool mapOrbitCurrentOnly = true;
    bool skyTrackCurrentOnly = true;
    bool mapShown = false;
    bool skyShown = false;
};

class TrackingEngine {
public:
    // The frame window creates the slots at start-up and frees them at
    // shut-down; without them the engine tracks nothing.
    void allocate();
    void release();
    // The database the tracked set comes from (the frame's); nullptr for none.
    void useDatabase(SatDBInterface* database) { database_ = database; }

    // Rebuilds the tracked set from the database's current satellite and
    // selection, discarding every slot, and refreshes the observer frame.
    void rebuild();
    void tick();
    // Make the previous or next selected satellite, or a slot's satellite,
    // current and re-centre the set, keeping the slots of those that stay.
    void stepPrevious();
    void stepNext();
    void selectSlot(int16_t index);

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

    static TrackingInputs readProgramState();
    void rebuild(const TrackingInputs& in);
    void refreshObserverFrame(const TrackingInputs& in);
    int16_t chooseSlot();
    void computeSlot(int16_t k, const TrackingInputs& in);
    void fillSlot(TrackSlot& slot, int16_t satIndex);
    void recentre(const TrackingInputs& in);
    uint32_t intervalMs(int32_t calcInterval) const;

    SatDBInterface* database_ = nullptr;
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

TrackingEngine& trackingEngine();

}  // namespace orbilo
