#pragma once
// A track across a polar sky plot: straight lines between its points whose
// colour changes halfway, along the great circle, between neighbouring
// points, so that each point's colour reaches to the midpoints on either side.
#include <span>
#include <vector>

#include "ui/draw/palette.h"
#include "ui/draw/pixel_rect.h"
#include "ui/draw/sky_geometry.h"

namespace orbilo {

class Surface;

struct TrackVertex {
    SkyDirection direction;  // as plotted (azimuth already from the chosen north)
    PaletteColour colour;
};

// One half of a leg: from a point to the leg's midpoint, or from the
// midpoint to the next point, in the colour of the point it touches.
struct TrackHalf {
    SkyDirection from;
    SkyDirection to;
    PaletteColour colour;
};

enum class HorizonClip {
    None,        // every half is drawn
    SkipHidden,  // a half is kept only when one of its ends is above the horizon
};

// The halves of every leg, in track order.
std::vector<TrackHalf> splitTrackAtMidpoints(std::span<const TrackVertex> vertices, HorizonClip clip);

// Draws the halves with solid one-pixel pens; ends below the horizon land on
// the horizon circle. The target's pen is restored afterwards.
void drawSplitTrack(Surface& target, const PixelRect& plot, const SkyOrientation& orientation,
                    std::span<const TrackVertex> vertices, HorizonClip clip);

}  // namespace orbilo
