#pragma once
// One row of the pass list: the cell outlines, the time, the satellite's
// name and the quality code centred, the current row inverted.
#include <array>

#include "ui/draw/pass_list_row.h"
#include "ui/draw/pixel_rect.h"
#include "ui/draw/report_row.h"
#include "ui/draw/surface.h"

namespace orbilo {

// Widths of the "Time", "Sat" and "Qual" columns, in pixels.
using PassListColumnWidths = std::array<int, 3>;
constexpr PassListColumnWidths kPassListColumnWidths = {64, 112, 35};

// Draws the row into row (the row's rectangle on the target) with the
// target's selected font. A row that is not present gets the empty cells
// only (inverted too when it is the current one).
void drawPassListRow(Surface& target, const PixelRect& row, const PassListColumnWidths& widths,
                     const PassListRow& content, const ReportRowColours& colours);

}  // namespace orbilo
