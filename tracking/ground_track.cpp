/*
 * Maintains the track in slot.groundTrack, one stage per call chosen by its count: an empty track
 * gets its centre from slot.subPoint, a partial one grows by a pair, a full one slides by a step.
 * Growing and sliding compute their new points before changing anything, so a failed position
 * leaves points, count and centreTime in agreement.
 */
#include "tracking/ground_track.h"

#include <algorithm>
#include <cmath>

#include "engine/constants.h"
#include "tracking/slot_propagation.h"

namespace orbilo {

namespace {

constexpr int kHalfSpan = kGroundTrackCentre;  // steps from the centre to either end

void start(TrackSlot& slot, JulianDate now) {
    GroundTrack& track = slot.groundTrack;
    const double step = groundTrackStep(slot.sat.elements.meanMotion);
    // A mean motion of 0 makes the step infinite. The count then stays 0, and the next call tries
    // to start again.
    if (!std::isfinite(step) || step <= 0.0) return;  // no orbit to follow
    track.points[kGroundTrackCentre] = {slot.subPoint.longitudeRad, slot.subPoint.latitudeRad};
    track.step = step;
    track.centreTime = now;
    track.count = 1;
}

void growBothEnds(TrackSlot& slot) {
    GroundTrack& track = slot.groundTrack;
    // The count is odd, the centre plus whole pairs, so b is the next pair's distance in steps:
    // count 1 gives 1, count 31 gives 16.
    const int b = (track.count + 1) / 2;
    MapPoint before, after;
    if (!mapPointAt(slot, track.centreTime - b * track.step, before)) return;
    if (!mapPointAt(slot, track.centreTime + b * track.step, after)) return;
    track.points[kGroundTrackCentre - b] = before;
    track.points[kGroundTrackCentre + b] = after;
    track.count += 2;
}

void slideTowards(TrackSlot& slot, JulianDate now) {
    GroundTrack& track = slot.groundTrack;
    auto& p = track.points;
    MapPoint added;
    // The track rests while now lies from centreTime to one step after it; only outside that span
    // does it move.
    if (now > track.centreTime + track.step) {
        const JulianDate centre = track.centreTime + track.step;
        if (!mapPointAt(slot, centre + kHalfSpan * track.step, added)) return;
        std::copy(p.begin() + 1, p.end(), p.begin());
        p.back() = added;
        track.centreTime = centre;
    } else if (now < track.centreTime) {
        const JulianDate centre = track.centreTime - track.step;
        if (!mapPointAt(slot, centre - kHalfSpan * track.step, added)) return;
        std::copy_backward(p.begin(), p.end() - 1, p.end());
        p.front() = added;
        track.centreTime = centre;
    }
}

}  // namespace

// The period in minutes, then days, then 1/32 of it: a 96-minute orbit gives steps of 3 minutes.
double groundTrackStep(double meanMotion) { return (kTwoPi / meanMotion) / 1440.0 / 32.0; }

void updateGroundTrack(TrackSlot& slot, JulianDate now) {
    const int16_t count = slot.groundTrack.count;
    if (count <= 0) start(slot, now);
    else if (count < kGroundTrackPoints) growBothEnds(slot);
    else slideTowards(slot, now);
}

}  // namespace orbilo
