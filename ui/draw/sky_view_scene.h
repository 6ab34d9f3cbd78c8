#pragma once
// What one redraw of the desktop window's sky plot shows, as plain values:
// the plot's square in the view, its orientation, the tracks, every
// satellite above the horizon with its name, the Sun and the Moon when they
// are up, and the current satellite's labels. Placements are the plot's
// pixels, worked out by skyProject as on the classic sky page. No toolkit
// types here.
#include <optional>
#include <string>
#include <vector>

#include "ui/draw/palette.h"
#include "ui/draw/pixel_rect.h"
#include "ui/draw/sky_geometry.h"
#include "ui/draw/sky_scene.h"
#include "ui/draw/split_track.h"

namespace orbilo {

struct SkyViewSatellite {
    PixelPoint at;
    std::string name;  // UTF-8
    bool sunlit = true;
    bool current = false;
};

struct SkyViewScene {
    int width = 0;   // the view, logical pixels
    int height = 0;
    PixelRect plot;  // the largest square in the middle of the view
    SkyOrientation orientation;
    PaletteColour margin;  // beside the plot, from the window's palette
    std::vector<std::vector<TrackVertex>> tracks;  // drawn in this order, the current one last
    std::vector<SkyViewSatellite> satellites;      // in drawing order, the current one last
    std::optional<PixelPoint> sun;   // when above the horizon
    std::optional<PixelPoint> moon;
    std::optional<SkyLabelTexts> labels;  // the current satellite's name, elevation and azimuth
};

}  // namespace orbilo
