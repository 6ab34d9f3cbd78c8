#pragma once
// The radio and rotator view's live picture, painted from a RadioPanelScene
// in logical pixels at any size, anti-aliased, in the colours of the given
// palette (so that a dark desktop gets a dark panel): the frequencies, the
// passband, the two devices' states and last commands, and a dial of the
// sky with the satellite, the antenna and where it was sent.
#include <QPalette>
#include <QRect>

#include "ui/draw/radio_panel_scene.h"

class QPainter;

namespace orbilo {

// The height the panel needs at a width.
int radioPanelHeight(const RadioPanelScene& scene, int width);

void drawRadioPanel(QPainter& painter, const QRect& area, const RadioPanelScene& scene, const QPalette& palette);

}  // namespace orbilo
