/*
 * Keeps a slot's list of upcoming look angles in step with slot.time, computing at most one new
 * point per call. Passed points go first; then the list is restarted, gains a point in front, or
 * grows at the end. Calls with an unchanged time therefore fill an empty list one entry at a time,
 * until it is full.
 */
#include "tracking/sky_track.h"

#include <algorithm>

#include "engine/sun.h"
#include "tracking/slot_propagation.h"

namespace orbilo {

namespace {

bool computeEntry(TrackSlot& slot, const ObserverFrame& observerFrame, JulianDate t, SkyTrackEntry& out) {
    SatState state;
    if (!propagateSlot(slot, t, state)) return false;
    ObserverFrame observerThen = observerFrame;
    observerEci(observerThen, t);
    lookAngles(out.look, observerThen, state);
    out.time = t;
    out.sunlit = isSunlit(state, sunPosition(t));
    return true;
}

void dropPassed(SkyTrack& track, JulianDate now) {
    auto& e = track.entries;
    // The last point stays even when it has passed, so e[0] still holds a time for the caller to
    // compare with now.
    while (track.count > 1 && now > e[0].time) {
        std::copy(e.begin() + 1, e.begin() + track.count, e.begin());
        --track.count;
    }
}

}  // namespace

void updateSkyTrack(TrackSlot& slot, const ObserverFrame& observerFrame) {
    SkyTrack& track = slot.skyTrack;
    auto& e = track.entries;
    const JulianDate now = slot.time;
    SkyTrackEntry entry;

    if (track.count > 0) dropPassed(track, now);

    if (track.count == 0 || now > e[0].time) {
        // Empty, or every point has passed: start again one step ahead.
        if (!computeEntry(slot, observerFrame, now + kSkyTrackStep, entry)) return;
        e[0] = entry;
        // Discards the leftover passed point too: with one at 12:06 and now at 12:07, the list
        // restarts at 12:09.
        track.count = 1;
    } else if (e[0].time - kSkyTrackStep > now) {
        // Program time went back: gain a point in front, lose the last one.
        if (!computeEntry(slot, observerFrame, e[0].time - kSkyTrackStep, entry)) return;
        // The ranges overlap with the target further right, hence the backward copy; count is
        // unchanged, and a single point is simply replaced.
        std::copy_backward(e.begin(), e.begin() + track.count - 1, e.begin() + track.count);
        e[0] = entry;
    } else if (track.count < kSkyTrackEntries) {
        // Counted from the last point rather than from now, which keeps the spacing even however
        // irregular the calls are.
        const JulianDate t = e[track.count - 1].time + kSkyTrackStep;
        if (!computeEntry(slot, observerFrame, t, entry)) return;
        e[track.count] = entry;
        ++track.count;
    }
}

}  // namespace orbilo
