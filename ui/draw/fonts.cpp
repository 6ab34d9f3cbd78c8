#include "ui/draw/fonts.h"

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

}  // namespace orbilo
