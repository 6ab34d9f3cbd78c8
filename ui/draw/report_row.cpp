/*
 * Provides the steps shared by report list rows: cell layout, text placement and off-screen
 * composition.
 */
#include "ui/draw/report_row.h"

#include <QPainter>
#include <QRect>

namespace orbilo {

namespace {
constexpr int kTextInset = 2;
}  // namespace

std::vector<PixelRect> drawRowCells(Surface& target, const PixelRect& row, std::span<const int> widths,
                                    const ReportRowColours& colours) {
    target.fill(row, colours.background);
    std::vector<PixelRect> cells;
    int left = row.left;  // where the column starts, as under its heading
    for (size_t column = 0; column < widths.size(); ++column) {
        // With widths 16 and 120 from left 0, the cells span 0 to 16 and 15 to 136. The one-pixel
        // overlap does not add up, because left moves on to the cell's right edge.
        const PixelRect cell{column == 0 ? left : left - 1, row.top - 1, left + widths[column], row.bottom};
        target.frame3d(cell, colours.greyText, colours.greyText);
        cells.push_back(cell);
        left = cell.right;
    }
    return cells;
}

PixelRect cellTextArea(const PixelRect& cell, const PixelRect& row) {
    // The top is taken from the row because the cell's own top lies one pixel above it.
    return {cell.left + kTextInset, row.top + kTextInset, cell.right - kTextInset, cell.bottom - kTextInset};
}

void paintRowThrough(QPainter& painter, const QRect& rect, Surface& buffer, const QFont& font,
                     const std::function<void(Surface&, const PixelRect&)>& draw) {
    // The buffer keeps the previous row's pixels when the size matches, so draw must cover the
    // whole row.
    if (buffer.width() != rect.width() || buffer.height() != rect.height())
        buffer = Surface(rect.width(), rect.height());
    buffer.selectFont(font);
    draw(buffer, {0, 0, rect.width(), rect.height()});
    painter.drawImage(rect.topLeft(), buffer.image());
}

}  // namespace orbilo
