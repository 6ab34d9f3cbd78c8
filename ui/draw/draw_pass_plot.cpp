#include "ui/draw/draw_pass_plot.h"

#include "ui/draw/fonts.h"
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

// Labels grow from their sample towards the centre of the plot.
void drawLabel(Surface& target, const SkyOrientation& orientation, const PassPlotLabel& label) {
    const QString text = QString::fromUtf8(label.text.c_str());
    PixelPoint p = skyProject(kPlot, orientation, label.direction.elevation, label.direction.azimuth);
    const QSize size = target.textSize(text);
    if (p.x > (kPlot.left + kPlot.right) / 2) p.x -= size.width();
    if (p.y > (kPlot.top + kPlot.bottom) / 2) p.y -= size.height();
    target.setTextColour(qColourOf(label.lit ? kBrightColour : kDimColour));
    target.textAt(p.x, p.y, text);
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
    for (const PassPlotLabel& label : scene.labels) drawLabel(target, scene.orientation, label);

    if (scene.hasSatellite) {
        target.setTextColour(qColourOf(kBrightColour));
        target.textInBox(kTitleArea, QString::fromUtf8(scene.title.c_str()), TextAlign::Centre);
        target.textInBox(kElevationArea, QString::fromUtf8(scene.elevationText.c_str()), TextAlign::Left);
        target.textInBox(kAzimuthArea, QString::fromUtf8(scene.azimuthText.c_str()), TextAlign::Left);
        if (scene.position && scene.sprite) {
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
