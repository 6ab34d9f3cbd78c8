/*
 * Paints the sky page back to front: grid, tracks, satellites, label boxes, and last the current
 * satellite. drawSat moves one sprite from mark to mark, setting its frame and position before it
 * draws, so a single copy serves the whole scene. The labels are opaque boxes, so what was painted
 * before them disappears underneath.
 */
#include "ui/draw/draw_sky.h"

#include "ui/draw/fonts.h"
#include "ui/draw/sky_grid.h"
#include "ui/draw/sprite.h"

namespace orbilo {

namespace {

const QColor kLabelText(255, 255, 0);
const QColor kLabelBackground(0, 0, 128);

void drawSat(Surface& target, Sprite& sprite, const SkyOrientation& orientation, const SkySatMark& mark) {
    const PixelPoint p = skyProject(kSkyPlotInSurface, orientation, mark.direction.elevation, mark.direction.azimuth);
    sprite.setFrame(mark.frame);
    sprite.setPosition(p.x, p.y);
    sprite.draw(target);
}

void drawLabel(Surface& target, const PixelRect& box, const std::string& text, TextAlign align) {
    // Filling the whole box first hides the grid and tracks beside a short text as well as behind
    // it.
    target.fill(box, kLabelBackground);
    target.textInBox(box, QString::fromStdString(text), align);
}

void drawLabels(Surface& target, const SkyLabelTexts& labels) {
    const QFont previous = target.selectFont(defaultFont());
    target.setTextColour(kLabelText);
    target.setTextBackground(kLabelBackground);
    drawLabel(target, kSkyNameBox, labels.name, TextAlign::Centre);
    drawLabel(target, kSkyElevationBox, labels.elevation, TextAlign::Left);
    drawLabel(target, kSkyAzimuthBox, labels.azimuth, TextAlign::Left);
    target.selectFont(previous);
}

}  // namespace

void drawSky(Surface& target, const SkyScene& scene) {
    drawSkyGrid(target, kSkyPlotInSurface, scene.orientation);
    for (const auto& track : scene.tracks)
        drawSplitTrack(target, kSkyPlotInSurface, scene.orientation, track, HorizonClip::SkipHidden);

    // The sprite's frame and position change per satellite; the copy shares
    // the pictures.
    std::optional<Sprite> sprite;
    if (scene.sprite) sprite = *scene.sprite;
    // Without a sprite the satellites are left out, but grid, tracks and labels still appear.
    if (sprite)
        for (const SkySatMark& mark : scene.sats) drawSat(target, *sprite, scene.orientation, mark);
    if (scene.labels) drawLabels(target, *scene.labels);
    // After the labels, so that a box cannot cover the current satellite.
    if (sprite && scene.currentSat) drawSat(target, *sprite, scene.orientation, *scene.currentSat);
}

}  // namespace orbilo
