#include "ui/draw/sat_list_rows.h"

#include <QString>

namespace orbilo {

namespace {

constexpr int kBoxInset = 4;
constexpr int kBoxSize = 9;
constexpr int kTextInset = 2;

// The box with its corner at (left, top) + the inset.
void drawBox(Surface& target, int left, int top, bool ticked, const QColor& colour) {
    const PixelRect box{left + kBoxInset, top + kBoxInset, left + kBoxInset + kBoxSize, top + kBoxInset + kBoxSize};
    target.frame3d(box, colour, colour);
    if (!ticked) return;
    const Pen previous = target.selectPen({colour, 1});
    target.moveTo(box.left, box.top);
    target.lineTo(box.right - 1, box.bottom - 1);
    target.moveTo(box.right - 1, box.top);
    target.lineTo(box.left, box.bottom - 1);
    target.selectPen(previous);
}

}  // namespace

void drawSatListRow(Surface& target, const PixelRect& row, const SatListColumnWidths& widths,
                    const SatListRow& content, const SatListColours& colours) {
    target.fill(row, colours.background);
    target.setTextColour(content.stale ? colours.greyText : colours.text);
    target.setTextBackground(colours.background);
    const QString texts[] = {QString(), QString::fromLocal8Bit(content.name), QString::fromStdString(content.id),
                             QString::fromStdString(content.age)};
    int left = row.left;  // where the column starts, as under its heading
    for (size_t column = 0; column < widths.size(); ++column) {
        // Each cell after the first starts one pixel left of the previous
        // cell's right edge, and each cell's top edge lies on the bottom edge
        // of the row (or heading) above, so that neighbours share their outline.
        const PixelRect cell{column == 0 ? left : left - 1, row.top - 1, left + widths[column], row.bottom};
        target.frame3d(cell, colours.greyText, colours.greyText);
        if (content.present) {
            if (column == kColumnBox) {
                drawBox(target, cell.left, row.top, content.selected, colours.text);
            } else {
                const PixelRect inside{cell.left + kTextInset, row.top + kTextInset, cell.right - kTextInset,
                                       cell.bottom - kTextInset};
                target.textInBox(inside, texts[column], TextAlign::Left);
            }
        }
        left = cell.right;
    }
    if (content.present && content.current) target.invert(row);
}

}  // namespace orbilo
