/*
 * Paints one pass row in layers: drawRowCells lays the background and outlines and returns the
 * cell boxes, the texts go into those boxes, and inversion comes last.
 */
#include "ui/draw/pass_list_rows.h"

#include <QString>

namespace orbilo {

void drawPassListRow(Surface& target, const PixelRect& row, const PassListColumnWidths& widths,
                     const PassListRow& content, const ReportRowColours& colours) {
    const std::vector<PixelRect> cells = drawRowCells(target, row, widths, colours);
    if (content.present) {
        target.setTextColour(colours.text);
        target.setTextBackground(colours.background);
        target.textInBox(cellTextArea(cells[kPassColumnTime], row), QString::fromStdString(content.time),
                         TextAlign::Left);
        target.textInBox(cellTextArea(cells[kPassColumnSatellite], row), QString::fromLocal8Bit(content.satellite),
                         TextAlign::Left);
        target.textInBox(cellTextArea(cells[kPassColumnQuality], row), QString(QChar::fromLatin1(content.quality)),
                         TextAlign::Centre);
    }
    // Inverting must follow the texts so that they flip with the background. It stands outside the
    // test above, so a current row without a pass is still highlighted.
    if (content.current) target.invert(row);
}

}  // namespace orbilo
