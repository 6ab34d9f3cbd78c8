#pragma once
// The two small pictures beside the map page's buttons, 12 x 12 pixels, drawn
// from character patterns: a magnifying glass between the zoom buttons
// (bitmap 140) and a satellite between the stepping buttons (bitmap 143).
// Unpainted pixels are transparent.
#include <QImage>

namespace orbilo {

constexpr int kBitmapMagnifier = 140;
constexpr int kBitmapSatellite = 143;

QImage magnifierPicture();
QImage satellitePicture();

}  // namespace orbilo
