#pragma once
// What one redraw of the map page shows, as plain values: which block of the
// world map, where the observer and the satellites go, the lines of the
// footprint and the ground tracks, and the panel texts. The map page's logic
// works it out; drawMap (draw_map.h) paints it. No toolkit types here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tracking/map_projection.h"
#include "store/settings_types.h"
#include "ui/draw/palette.h"
#include "ui/draw/pixel_rect.h"

namespace orbilo {

// Rectangles of the map page in the tab strip's pixels.
constexpr PixelRect kMapRect{2, 2, 208, 200};
constexpr int kMapViewWidth = kMapRect.right - kMapRect.left;    // 206
constexpr int kMapViewHeight = kMapRect.bottom - kMapRect.top;   // 198
constexpr PixelRect kMapPanelRow1{4, 204, 212, 220};
constexpr PixelRect kMapPanelRow2{4, 222, 224, 238};

using Rgb = PaletteColour;

// One ground track: the half behind the satellite and the half ahead of it,
// each walked outwards from the satellite.
struct MapTrackLines {
    std::vector<PixelLine> past;
    std::vector<PixelLine> future;
    Rgb pastColour;
    Rgb futureColour;
};

struct MapSatellite {
    PixelPoint at;
    int frame = 0;  // sprite frame, satSymbolCode
};

struct MapText {
    int x = 0;
    int y = 0;  // top-left corner
    std::string text;  // UTF-8
};

struct MapScene {
    MapZoom zoom = MapZoom::WholeWorld;  // which map image
    MapWindow window;
    std::optional<PixelPoint> observer;  // in the map view's pixels; none off the globe
    std::vector<PixelLine> footprint;
    std::vector<MapTrackLines> tracks;      // in drawing order
    std::vector<MapSatellite> satellites;   // in drawing order, the current one last
    // The panel under the map, or none to leave it as it was.
    std::optional<std::vector<MapText>> panel;
};

// Track colours: the current satellite's and the others'.
inline constexpr Rgb kCurrentFutureColour{0, 255, 0};
inline constexpr Rgb kCurrentPastColour{0, 128, 0};
inline constexpr Rgb kOtherFutureColour{255, 0, 255};
inline constexpr Rgb kOtherPastColour{128, 0, 128};

}  // namespace orbilo
