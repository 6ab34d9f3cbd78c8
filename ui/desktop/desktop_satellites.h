#pragma once
// The desktop window's satellites, without the toolkit: every selected
// satellite followed at program time for the map and the sky view, the
// current one with its footprint and complete tracks, the others with their
// tracks too when the views draw them. Each update computes every satellite
// afresh from its own propagator, so the views never wait for tracks to
// grow, and a jump of program time shows at once.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "store/sat_db.h"
#include "tracking/track_slot.h"

namespace orbilo {

class DesktopSatellites {
public:
    // The selected satellites of the database, in catalogue-number order.
    // A satellite that stays keeps its propagator.
    void setSatellites(const SatDBInterface& db);
    void setCurrent(int32_t noradId);

    // Every satellite at t from the observer; the current one's tracks and
    // footprint always, the others' when otherTracks is set.
    void update(const GeoPoint& observer, JulianDate t, bool otherTracks);
    // Whether update would give something new: time moved by a step, or the
    // satellites, the observer or the tracks wanted changed since.
    bool due(const GeoPoint& observer, JulianDate t, bool otherTracks) const;

    std::span<const TrackSlot* const> tracked() const { return pointers_; }
    int currentIndex() const { return current_; }
    const TrackSlot* current() const { return current_ >= 0 ? pointers_[static_cast<size_t>(current_)] : nullptr; }
    const ObserverFrame& observer() const { return observer_; }
    JulianDate time() const { return time_; }

    // Program time between updates: a second.
    static constexpr double kStep = 1.0 / 86400.0;

private:
    std::vector<TrackSlot> slots_;
    std::vector<const TrackSlot*> pointers_;
    int current_ = -1;
    int32_t currentId_ = 0;
    ObserverFrame observer_;
    JulianDate time_ = 0.0;
    bool otherTracks_ = false;
    bool stale_ = true;
};

}  // namespace orbilo
