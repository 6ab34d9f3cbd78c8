#pragma once
// The picture of the pass plot: the sky grid, the pass's track with time
// labels at its start, culmination and end, and, while program time lies
// inside the pass, the satellite's position with its elevation and azimuth.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ui/draw/sky_geometry.h"
#include "ui/draw/sprite.h"
#include "ui/draw/surface.h"

namespace orbilo {

constexpr int kPassPlotWidth = 232;
constexpr int kPassPlotHeight = 240;

struct PassPlotPoint {
    SkyDirection direction;  // the azimuth as it is plotted
    bool lit = false;        // sunlit under a dark sky: bright, else dim
    bool operator==(const PassPlotPoint&) const = default;
};

struct PassPlotLabel {
    SkyDirection direction;  // the sample the label belongs to
    bool lit = false;
    std::string text;        // "hh:mm"
    bool operator==(const PassPlotLabel&) const = default;
};

struct PassPlotScene {
    SkyOrientation orientation;
    bool hasPass = false;  // false: grid only
    std::array<PassPlotPoint, 9> track;
    std::vector<PassPlotLabel> labels;

    bool hasSatellite = false;  // false: no title, texts or sprite
    std::string title;          // UTF-8, as the texts below
    std::string elevationText;
    std::string azimuthText;
    std::optional<SkyDirection> position;  // inside the pass only
    int spriteFrame = 0;
    const Sprite* sprite = nullptr;        // none when its pictures did not load
    bool operator==(const PassPlotScene&) const = default;
};

// Draws the whole plot onto the 232 x 240 surface.
void drawPassPlot(Surface& target, const PassPlotScene& scene);

}  // namespace orbilo
