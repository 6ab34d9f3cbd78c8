/*
 * Builds the 256-entry standard palette once and derives image palettes from it. imagePalette
 * copies a bitmap's own colour table when there is one, and otherwise returns the whole standard
 * palette or a cut of it. The order of entries matters throughout, because the cuts are taken by
 * position from both ends.
 */
#include "ui/draw/palette.h"

#include <array>

namespace orbilo {

namespace {

Palette buildStandardPalette() {
    Palette p;
    p.reserve(256);
    const PaletteColour first[10] = {{0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                     {0, 0, 128},   {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                     {192, 220, 192}, {166, 202, 240}};
    p.insert(p.end(), std::begin(first), std::end(first));

    // The cube leaves out the three colours that the fixed entries already hold.
    constexpr std::array<uint8_t, 6> levels = {0, 44, 86, 135, 192, 255};
    // Red varies fastest, then green, then blue. 216 combinations less the three skipped give 213
    // entries.
    for (uint8_t b : levels)
        for (uint8_t g : levels)
            for (uint8_t r : levels) {
                const PaletteColour c{r, g, b};
                if (c == PaletteColour{0, 0, 0} || c == PaletteColour{192, 192, 192} ||
                    c == PaletteColour{0, 255, 255})
                    continue;
                p.push_back(c);
            }

    // These 23 greys bring the count to 10 + 213 + 23 = 246, leaving room for exactly the last
    // ten. Adding or dropping a value breaks the total of 256.
    for (uint8_t v : {17, 24, 30, 37, 44, 52, 60, 68, 77, 86, 95, 105, 114, 125, 146, 157, 168, 180, 204, 216, 229,
                      242, 255})
        p.push_back({v, v, v});

    const PaletteColour last[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                    {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                    {0, 255, 255},   {255, 255, 255}};
    p.insert(p.end(), std::begin(last), std::end(last));
    return p;
}

}  // namespace

const Palette& standardPalette() {
    static const Palette palette = buildStandardPalette();
    return palette;
}

Palette imagePalette(const ColourEntry* table, int colourCount) {
    const Palette& standard = standardPalette();
    // Tested before the table, so a count of zero or less gives the standard palette even when a
    // table is passed.
    if (colourCount <= 0) return standard;
    if (table) {
        Palette p;
        p.reserve(colourCount);
        // The table stores blue first, so the channels are picked by name. The caller must supply
        // at least colourCount entries.
        for (int i = 0; i < colourCount; ++i) p.push_back({table[i].red, table[i].green, table[i].blue});
        return p;
    }
    // Without the table, keep the standard palette's ends, where black, white
    // and the pure colours lie.
    if (colourCount <= 2) return {standard.front(), standard.back()};
    // Counts from 3 to 16 all get 16 entries, the first and last eight: 5 gives 16, while 17 falls
    // through to the full 256.
    if (colourCount <= 16) {
        Palette p(standard.begin(), standard.begin() + 8);
        p.insert(p.end(), standard.end() - 8, standard.end());
        return p;
    }
    return standard;
}

}  // namespace orbilo
