/*
 * Makes a new font on each call, sized in pixels, with a sans-serif hint for when the named family
 * is missing.
 */
#include "ui/draw/fonts.h"

#include <algorithm>

namespace orbilo {

namespace {

QFont arialAtPixels(int pixels) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

QFont infoFont() { return arialAtPixels(12); }

QFont defaultFont() { return arialAtPixels(11); }

QFont viewFont(double pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Rounds to the nearest whole pixel, 10.5 to 11, but never below 1, as Qt rejects sizes of
    // zero.
    font.setPixelSize(std::max(1, static_cast<int>(pixels + 0.5)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace orbilo
