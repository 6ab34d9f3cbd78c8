#pragma once
// Paints a map page's picture (a MapScene) from the world map images and the
// sprites: the map window with observer, footprint, ground tracks and
// satellites is composed off screen, copied into the tab strip's surface in
// one block and framed; the panel is written straight onto the strip.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/draw/map_scene.h"
#include "ui/draw/sprite.h"
#include "ui/draw/surface.h"

namespace orbilo {

struct MapPictures {
    std::array<Surface, 2> maps;  // zoom 0 and zoom 1; a map that did not load is null
    Sprite observer;              // one frame
    Sprite satellite;             // four frames, by satSymbolCode
};

// Least room between two texts of one panel row, pixels.
constexpr int kPanelTextGap = 4;

// Where the panel's texts start: each at its own column, unless the text
// before it on the same row is too long to leave kPanelTextGap pixels, then
// right after it; a row that would then run past the panel's right edge is
// pulled back towards its left edge.
std::vector<int> panelTextColumns(const std::vector<MapText>& texts,
                                  const std::function<int(const std::string&)>& textWidth);

// The map rectangle's picture, in a surface of the map view's size.
void drawMapWindow(Surface& map, const MapPictures& pictures, const MapScene& scene);

// The whole redraw: the map window into `map` (kMapViewWidth x
// kMapViewHeight), copied to the strip at the map rectangle, its 3-D frame,
// and the panel when the scene has one.
void drawMap(Surface& strip, Surface& map, const MapPictures& pictures, const MapScene& scene);

}  // namespace orbilo
