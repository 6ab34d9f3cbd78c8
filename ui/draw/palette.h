#pragma once
// Logical palettes: the standard 256-colour palette of palette displays and
// the palette that belongs to a bitmap's colour table. No Qt here.
#include <cstdint>
#include <vector>

namespace orbilo {

struct PaletteColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const PaletteColour&) const = default;
};

using Palette = std::vector<PaletteColour>;

// One colour-table entry of a bitmap file, in its stored order.
struct ColourEntry {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
};

// The fixed system colours, a 6-level colour cube and a grey ramp: 256 entries.
const Palette& standardPalette();

// The palette of an image with colourCount table entries. With a table, its
// entries in order; with colourCount 0, the whole standard palette; with a
// table that could not be read (table null), the standard palette cut to
// about colourCount entries, keeping its ends.
Palette imagePalette(const ColourEntry* table, int colourCount);

}  // namespace orbilo
