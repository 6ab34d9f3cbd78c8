/*
 * Holds one slot per selected satellite and recomputes them all together. A caller asks due and
 * then calls update, which records the observer, time and track choice that due compares against
 * next. setSatellites and setCurrent compute nothing; they mark the results stale, so that due
 * answers yes until the next update.
 */
#include "ui/desktop/desktop_satellites.h"

#include <cmath>
#include <cstring>

#include "tracking/settled_slot.h"

namespace orbilo {

void DesktopSatellites::setSatellites(const SatDBInterface& db) {
    std::vector<TrackSlot> fresh;
    SatRecord record;
    for (int16_t i = 0; i < db.count(); ++i) {
        if (!db.getById(record, i) || !record.selected) continue;
        TrackSlot slot;
        // Reuses a slot only while the elements are byte for byte the same, since its propagator
        // belongs to them; index and record are replaced all the same, as other fields may have
        // changed.
        for (const TrackSlot& old : slots_)
            if (old.sat.elements.noradId == record.elements.noradId &&
                std::memcmp(&old.sat.elements, &record.elements, sizeof record.elements) == 0)
                slot = old;
        slot.satIndex = i;
        slot.sat = record;
        fresh.push_back(slot);
    }
    slots_ = std::move(fresh);
    // The old entries point into the replaced vector, so pointers taken from tracked() or
    // current() must not be kept across this call.
    pointers_.clear();
    for (const TrackSlot& slot : slots_) pointers_.push_back(&slot);
    setCurrent(currentId_);
    stale_ = true;
}

// Remembers the number even when no slot has it: current_ is then -1 until setSatellites brings
// that satellite in.
void DesktopSatellites::setCurrent(int32_t noradId) {
    currentId_ = noradId;
    const int before = current_;
    current_ = -1;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].sat.elements.noradId == noradId) current_ = static_cast<int>(i);
    if (current_ != before) stale_ = true;
}

bool DesktopSatellites::due(const GeoPoint& observer, JulianDate t, bool otherTracks) const {
    // A step's worth less the rounding of Julian dates near 2.46e6 (some µs).
    constexpr double kRounding = 1e-9;
    return stale_ || otherTracks != otherTracks_ || std::fabs(t - time_) >= kStep - kRounding ||
           observer.latitudeRad != observer_.place.latitudeRad ||
           observer.longitudeRad != observer_.place.longitudeRad || observer.altitudeKm != observer_.place.altitudeKm;
}

void DesktopSatellites::update(const GeoPoint& observer, JulianDate t, bool otherTracks) {
    observer_.place = observer;
    observerEci(observer_, t);
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (static_cast<int>(i) == current_ || otherTracks)
            settleSlot(slots_[i], observer_, t);
        else
            placeSlot(slots_[i], observer_, t);
    }
    time_ = t;
    otherTracks_ = otherTracks;
    stale_ = false;
}

}  // namespace orbilo
