#pragma once
// The rule by which a tap or a click on a plot picks a tracked satellite.
#include <cstdlib>
#include <span>

#include "tracking/track_slot.h"
#include "ui/draw/pixel_rect.h"

namespace orbilo {

// The slot with a position whose point (pointOf(slot)) lies nearest to (x, y)
// by horizontal plus vertical pixels, if nearer than reach; on a tie the
// lower slot. -1 when none is near enough.
template <class PointOf>
int nearestSlot(std::span<const TrackSlot* const> tracked, int x, int y, int reach, PointOf pointOf) {
    int winner = -1;
    for (int k = 0; k < static_cast<int>(tracked.size()); ++k) {
        const TrackSlot* slot = tracked[k];
        if (!slot || !slot->valid) continue;
        const PixelPoint p = pointOf(*slot);
        const int d = std::abs(p.x - x) + std::abs(p.y - y);
        if (d < reach) {
            reach = d;
            winner = k;
        }
    }
    return winner;
}

}  // namespace orbilo
