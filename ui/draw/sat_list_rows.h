#pragma once
// One row of the satellite list: the cell outlines, the selection box with
// its X, the name, catalog number and age, the current row inverted.
#include <QColor>
#include <array>

#include "ui/draw/pixel_rect.h"
#include "ui/draw/surface.h"
#include "ui/draw/sat_list_row.h"

namespace orbilo {

// Widths of the box, "Name", "ID" and "Age" columns, in pixels.
using SatListColumnWidths = std::array<int, 4>;
constexpr SatListColumnWidths kSatListColumnWidths = {16, 120, 42, 32};

struct SatListColours {
    QColor background;
    QColor text;      // the box and the texts
    QColor greyText;  // the cell outlines, and the texts of stale element sets
};

// Draws the row into row (the row's rectangle on the target) with the
// target's selected font. A row that is not present gets the empty cells only.
void drawSatListRow(Surface& target, const PixelRect& row, const SatListColumnWidths& widths,
                    const SatListRow& content, const SatListColours& colours);

}  // namespace orbilo
