/*
 * Paints a pass plot back to front: grid, track, time labels, then the title, corner texts and
 * sprite when the scene has a satellite. drawPassPlot turns the scene's samples into coloured
 * vertices once and hands the same array to the track drawing and to drawLabels, so the labels
 * avoid the lines that were really painted. The font and text background it selects stay in force
 * for the texts that follow, and the old font goes back at the end.
 */
#include "ui/draw/draw_pass_plot.h"

#include "ui/draw/fonts.h"
#include "ui/draw/label_placement.h"
#include "ui/draw/sky_grid.h"
#include "ui/draw/split_track.h"

namespace orbilo {

namespace {

constexpr PaletteColour kBrightColour{255, 255, 0};
constexpr PaletteColour kDimColour{128, 128, 0};
const QColor kNavy(0, 0, 128);
constexpr PixelRect kPlot{0, 0, kPassPlotWidth, kPassPlotHeight};
constexpr PixelRect kTitleArea{2, 2, 222, 22};
constexpr PixelRect kElevationArea{2, 220, 74, 236};
constexpr PixelRect kAzimuthArea{162, 220, 234, 236};

// Labels go beside the track, where they hide as little of it, of each
// other and of the texts as they can.
void drawLabels(Surface& target, const SkyOrientation& orientation, std::span<const TrackVertex> track,
                const std::vector<PassPlotLabel>& labels) {
    std::vector<PixelLine> lines;
    // The same clipping as drawPassPlot uses for the track, so that the obstacles match the
    // visible lines.
    for (const TrackHalf& half : splitTrackAtMidpoints(track, HorizonClip::None))
        lines.push_back({skyProject(kPlot, orientation, half.from.elevation, half.from.azimuth),
                         skyProject(kPlot, orientation, half.to.elevation, half.to.azimuth)});
    // The three text areas count as taken even when the scene has no satellite, so the labels do
    // not jump when the texts appear.
    std::vector<PixelRect> taken = {kTitleArea, kElevationArea, kAzimuthArea};
    const PixelPoint centre{(kPlot.left + kPlot.right) / 2, (kPlot.top + kPlot.bottom) / 2};
    for (const PassPlotLabel& label : labels) {
        const QString text = QString::fromUtf8(label.text.c_str());
        const QSize size = target.textSize(text);
        const PixelPoint at = skyProject(kPlot, orientation, label.direction.elevation, label.direction.azimuth);
        const PixelRect box = placeLabel(at, size.width(), size.height(), centre, lines, taken, kPlot);
        target.setTextColour(qColourOf(label.lit ? kBrightColour : kDimColour));
        target.textAt(box.left, box.top, text);
        // Later labels avoid this box too, so the first label has the freest choice.
        taken.push_back(box);
    }
}

}  // namespace

void drawPassPlot(Surface& target, const PassPlotScene& scene) {
    drawSkyGrid(target, kPlot, scene.orientation);
    if (!scene.hasPass) return;

    std::array<TrackVertex, 9> track;
    for (size_t i = 0; i < track.size(); ++i)
        track[i] = {scene.track[i].direction, scene.track[i].lit ? kBrightColour : kDimColour};
    drawSplitTrack(target, kPlot, scene.orientation, track, HorizonClip::None);
    const QFont previousFont = target.selectFont(infoFont());
    target.setTextBackground(kNavy);
    drawLabels(target, scene.orientation, track, scene.labels);

    if (scene.hasSatellite) {
        target.setTextColour(qColourOf(kBrightColour));
        target.textInBox(kTitleArea, QString::fromUtf8(scene.title.c_str()), TextAlign::Centre);
        target.textInBox(kElevationArea, QString::fromUtf8(scene.elevationText.c_str()), TextAlign::Left);
        target.textInBox(kAzimuthArea, QString::fromUtf8(scene.azimuthText.c_str()), TextAlign::Left);
        if (scene.position && scene.sprite) {
            // A copy, because setFrame and setPosition change the sprite and the scene is const.
            Sprite sprite = *scene.sprite;
            const PixelPoint p = skyProject(kPlot, scene.orientation, scene.position->elevation, scene.position->azimuth);
            sprite.setFrame(scene.spriteFrame);
            sprite.setPosition(p.x, p.y);
            sprite.draw(target);
        }
    }
    target.selectFont(previousFont);
}

}  // namespace orbilo
