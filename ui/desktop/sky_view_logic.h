#pragma once
// The desktop window's sky plot without the toolkit: what a redraw shows at
// the view's size (a SkyViewScene, from the tracked satellites, the Sun and
// the Moon at program time and the sky settings of the preferences), and
// which satellite a click picks. The satellites, tracks and labels are placed
// by the classic sky page's rules (ui/draw/sky_contents.h, sky_geometry.h),
// scaled to the view.
#include <span>

#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "tracking/track_slot.h"
#include "tracking/world_view.h"
#include "ui/draw/sky_view_scene.h"
#include "ui/draw/sky_contents.h"

namespace orbilo {

struct SkyViewInputs {
    JulianDate now = 0.0;                       // program time
    ObserverFrame observer;                     // current for now
    std::span<const TrackSlot* const> tracked;  // in slot order
    int current = -1;                           // slot index of the current satellite, or -1
    SkySettings settings;
    bool darkPalette = false;
};

// A click picks a satellite within this reach (horizontal plus vertical pixels).
inline constexpr int kSkyViewPickReach = 16;

// The largest square in the middle of a view, where the plot goes.
PixelRect skyViewPlot(int width, int height);

SkyViewScene skyViewScene(int width, int height, const SkyViewInputs& in);

// The slot of the satellite nearest to p on the plot, within
// kSkyViewPickReach; satellites below the horizon count at their place on
// the horizon circle, the lower slot wins a tie; -1 for none.
int pickSkyViewSlot(int width, int height, std::span<const TrackSlot* const> tracked, const SkySettings& settings,
                    ViewPoint p);

}  // namespace orbilo
