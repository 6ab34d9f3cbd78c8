#pragma once
// The sky page's state and decisions, without the toolkit: when the plot is
// drawn, its quarter turns, what it shows of the tracked satellites, and
// which satellite a tap picks. The page reads the program's state once per
// event and hands it in as plain values.
#include <span>
#include <vector>

#include "store/prefs.h"
#include "store/settings_types.h"
#include "tracking/track_slot.h"
#include "tracking/tracking_engine.h"
#include "ui/draw/sky_contents.h"
#include "ui/draw/sky_scene.h"
#include "ui/pages/pending_redraw.h"
#include "ui/pages/tracked_slots.h"

namespace orbilo {

// Where the plot lies on the tab strip, in the strip's pixels; taps outside
// it pick nothing.
constexpr PixelRect kSkyTapPlot{2, 2, 2 + kSkySurfaceSize, 2 + kSkySurfaceSize};
// A tap picks the nearest satellite closer than this (|dx| + |dy|, pixels).
constexpr int kSkyTapReach = 16;

// The tracked satellites in slot order, and the current one's index (-1 none).
struct SkyTracked {
    std::span<const TrackSlot* const> trackSlots;
    int current = -1;
};

class SkyLogic {
public:
    // A quarter turn of the plot's rotation (radians) to the left or the
    // right; the plot is redrawn at the next tick.
    double turnLeft(double rotation);
    double turnRight(double rotation);
    // Whether this tick draws: after a computation, or when a redraw is
    // pending (also on the first tick). Clears the pending redraw.
    bool takeDraw(bool computedThisTick) { return redraw_.take(computedThisTick); }
    bool redrawPending() const { return redraw_.pending(); }

private:
    PendingRedraw redraw_;
};

// The picture's contents, without the sprite (the page supplies it).
SkyScene composeSkyScene(const SkyTracked& tracked, const SkySettings& settings);

// The slot a tap at (x, y) on the tab strip picks, or -1. Satellites below
// the horizon count at their place on the horizon circle; the lower index
// wins on equal distances.
int pickSkySlot(const SkyTracked& tracked, const SkySettings& settings, int x, int y);

}  // namespace orbilo
