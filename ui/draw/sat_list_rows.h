#pragma once
// One row of the satellite list: the cell outlines, the selection box with
// its X, the name, catalogue number and age, the current row inverted.
#include <array>

#include "ui/draw/pixel_rect.h"
#include "ui/draw/report_row.h"
#include "ui/draw/sat_list_row.h"
#include "ui/draw/surface.h"

namespace orbilo {

// Widths of the box, "Name", "ID" and "Age" columns, in pixels.
using SatListColumnWidths = std::array<int, 4>;
constexpr SatListColumnWidths kSatListColumnWidths = {16, 120, 42, 32};

// Draws the row into row (the row's rectangle on the target) with the
// target's selected font: the box and the texts in the text colour, the
// texts of stale element sets in grey. A row that is not present gets the
// empty cells only.
void drawSatListRow(Surface& target, const PixelRect& row, const SatListColumnWidths& widths,
                    const SatListRow& content, const ReportRowColours& colours);

}  // namespace orbilo
