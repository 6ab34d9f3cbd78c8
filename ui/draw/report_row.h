#pragma once
// What every drawn row of a report list shares: the background, the cell
// outlines lined up with the headings, where a cell's text goes, and the
// painting of a row composed off screen.
#include <QColor>
#include <QFont>
#include <functional>
#include <span>
#include <vector>

#include "ui/draw/pixel_rect.h"
#include "ui/draw/surface.h"

class QPainter;
class QRect;

namespace orbilo {

struct ReportRowColours {
    QColor background;
    QColor text;
    QColor greyText;  // the cell outlines
};

// The system's grey text: readable, yet plainly set back from black.
inline const QColor kGreyTextColour(128, 128, 128);

// Fills the row with the background and outlines its cells, widths[i]
// pixels each from the row's left edge, as under their headings. Each cell
// after the first starts one pixel left of the previous cell's right edge,
// and each cell's top edge lies on the bottom edge of the row (or heading)
// above, so that neighbours share their outlines. The cells, left to right.
std::vector<PixelRect> drawRowCells(Surface& target, const PixelRect& row, std::span<const int> widths,
                                    const ReportRowColours& colours);

// Where a cell's text goes: 2 pixels in from its outline.
PixelRect cellTextArea(const PixelRect& cell, const PixelRect& row);

// Paints one row: draw composes it at (0, 0) of buffer, a surface of the
// row's size kept from row to row, with font selected; the picture is then
// copied to the row's place.
void paintRowThrough(QPainter& painter, const QRect& rect, Surface& buffer, const QFont& font,
                     const std::function<void(Surface& target, const PixelRect& row)>& draw);

}  // namespace orbilo
