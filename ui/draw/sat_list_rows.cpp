/*
 * Paints one satellite row: drawRowCells prepares the cells, then the first gets a tick box and
 * the others their texts. Colours are set on the target before the texts, and inversion runs last
 * over the finished row.
 */
#include "ui/draw/sat_list_rows.h"

#include <QString>

namespace orbilo {

namespace {

constexpr int kBoxInset = 4;
constexpr int kBoxSize = 9;

// The box with its corner at (left, top) + the inset.
void drawBox(Surface& target, int left, int top, bool ticked, const QColor& colour) {
    // For a cell starting at 0 the box spans 4 to 13, right edge excluded, so the X below aims at
    // column 12.
    const PixelRect box{left + kBoxInset, top + kBoxInset, left + kBoxInset + kBoxSize, top + kBoxInset + kBoxSize};
    target.frame3d(box, colour, colour);
    if (!ticked) return;
    // The caller's pen is kept and put back after the X, so later drawing is unaffected.
    const Pen previous = target.selectPen({colour, 1});
    target.moveTo(box.left, box.top);
    target.lineTo(box.right - 1, box.bottom - 1);
    target.moveTo(box.right - 1, box.top);
    target.lineTo(box.left, box.bottom - 1);
    target.selectPen(previous);
}

}  // namespace

void drawSatListRow(Surface& target, const PixelRect& row, const SatListColumnWidths& widths,
                    const SatListRow& content, const ReportRowColours& colours) {
    const std::vector<PixelRect> cells = drawRowCells(target, row, widths, colours);
    // Leaves before the inversion too, so an absent row is never highlighted, even if marked
    // current.
    if (!content.present) return;
    target.setTextColour(content.stale ? colours.greyText : colours.text);
    target.setTextBackground(colours.background);
    // Indexed by column number, so the order must match the column constants; the box column's
    // entry is an unused blank.
    const QString texts[] = {QString(), QString::fromLocal8Bit(content.name), QString::fromStdString(content.id),
                             QString::fromStdString(content.age)};
    for (size_t column = 0; column < cells.size(); ++column) {
        if (column == kColumnBox)
            drawBox(target, cells[column].left, row.top, content.selected, colours.text);
        else
            target.textInBox(cellTextArea(cells[column], row), texts[column], TextAlign::Left);
    }
    if (content.current) target.invert(row);
}

}  // namespace orbilo
