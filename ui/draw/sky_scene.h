#pragma once
// Everything the sky page's picture shows, as plain values: the plot's
// orientation, the tracks, the satellites and the current satellite's
// labels. The page's logic fills it in; drawSky paints it.
#include <optional>
#include <string>
#include <vector>

#include "ui/draw/pixel_rect.h"
#include "ui/draw/sky_geometry.h"
#include "ui/draw/split_track.h"

namespace orbilo {

class Sprite;

// The picture is 224 x 224 pixels; the plot fills it.
constexpr int kSkySurfaceSize = 224;
constexpr PixelRect kSkyPlotInSurface{0, 0, kSkySurfaceSize, kSkySurfaceSize};
// The current satellite's label boxes; the azimuth box runs past the
// picture's right edge and is cut there.
constexpr PixelRect kSkyNameBox{2, 2, 222, 18};
constexpr PixelRect kSkyElevationBox{2, 208, 74, 224};
constexpr PixelRect kSkyAzimuthBox{162, 208, 234, 224};

struct SkySatMark {
    SkyDirection direction;  // as plotted
    int frame = 0;           // sprite frame (satSymbolCode)
};

// UTF-8 texts, complete ("Alt:12°05'").
struct SkyLabelTexts {
    std::string name;
    std::string elevation;
    std::string azimuth;
};

struct SkyScene {
    SkyOrientation orientation;
    std::vector<std::vector<TrackVertex>> tracks;  // drawn in this order
    std::vector<SkySatMark> sats;                  // the other satellites, drawn in this order
    std::optional<SkyLabelTexts> labels;           // the current satellite's, over the other satellites
    std::optional<SkySatMark> currentSat;          // drawn last, over the labels
    const Sprite* sprite = nullptr;                // without one, no satellite is drawn
};

}  // namespace orbilo
