/*
 * Turns fixed character patterns into small pictures: each public function passes its pattern to
 * one shared routine, which builds a new image on every call.
 */
#include "ui/draw/map_button_pictures.h"

#include <array>

namespace orbilo {

namespace {

// Both the row count and the length each row must have. The compiler checks neither: a missing row
// would be a null pointer and a short string would be read past its end.
constexpr int kSize = 12;
using Pattern = std::array<const char*, kSize>;

// k black, g grey, w light (glass), b blue (solar panels); '.' transparent.
constexpr Pattern kMagnifier = {
    "..kkkk......",
    ".kwwwgk.....",
    "kwwgwwgk....",
    "kwgwwwgk....",
    "kwwwwwgk....",
    "kgwwwggk....",
    ".kgggkk.....",
    "..kkkkkk....",
    "......kkk...",
    ".......kkk..",
    "........kkk.",
    ".........kk.",
};

constexpr Pattern kSatellite = {
    "......k.....",
    ".....k......",
    "kkkk.kk.kkkk",
    "kbbk.kk.kbbk",
    "kbbkkggkkbbk",
    "kbbggggggbbk",
    "kbbkkggkkbbk",
    "kbbk.kk.kbbk",
    "kkkk.kk.kkkk",
    "............",
    "............",
    "............",
};

QImage pictureOf(const Pattern& pattern) {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so this fill is what makes the '.' cells
    // transparent; the switch leaves them untouched.
    image.fill(Qt::transparent);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The row comes first: kMagnifier[0][2] is 'k', so pixel x 2, y 0 turns black.
            switch (pattern[y][x]) {
                case 'k': image.setPixel(x, y, qRgb(0, 0, 0)); break;
                case 'g': image.setPixel(x, y, qRgb(128, 128, 128)); break;
                case 'w': image.setPixel(x, y, qRgb(220, 236, 255)); break;
                case 'b': image.setPixel(x, y, qRgb(0, 64, 200)); break;
                default: break;
            }
        }
    return image;
}

}  // namespace

QImage magnifierPicture() { return pictureOf(kMagnifier); }

QImage satellitePicture() { return pictureOf(kSatellite); }

}  // namespace orbilo
