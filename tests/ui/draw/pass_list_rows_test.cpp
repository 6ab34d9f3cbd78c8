// Pixels of one drawn row of the pass list: cell outlines under the
// headings, the texts in their cells with the quality centred, the current
// row inverted, present or not.
#include "ui/draw/pass_list_rows.h"

#include <gtest/gtest.h>

#include <set>

#include "ui/draw/fonts.h"
#include "ui/support/row_picture.h"

namespace orbilo {
namespace {

const QColor kBackground(255, 255, 255);
const QColor kText(0, 0, 0);
const ReportRowColours kColours{kBackground, kText, kGreyTextColour};
constexpr int kWidth = 230;
constexpr int kHeight = 16;

struct DrawnRow : test::RowPicture {
    explicit DrawnRow(const PassListRow& row) : RowPicture(kWidth, kHeight) {
        surface.selectFont(defaultFont());
        drawPassListRow(surface, {0, 0, kWidth, kHeight}, kPassListColumnWidths, row, kColours);
    }
    // The columns between left and right that hold ink.
    std::vector<int> inkColumns(int left, int right) const {
        std::vector<int> ink;
        for (int x = left; x < right; ++x)
            for (int y = 1; y < kHeight - 1; ++y)
                if (at(x, y) == kText) {
                    ink.push_back(x);
                    break;
                }
        return ink;
    }
};

PassListRow sampleRow() {
    PassListRow row;
    row.present = true;
    row.time = "11.10 21:30";
    row.satellite = "ISS (ZARYA)";
    row.quality = '7';
    return row;
}

TEST(PassListRowDrawing, OutlinesUnderTheHeadingsAndTextsInTheirCells) {
    const DrawnRow drawn(sampleRow());
    // Cell edges: 0, then each next cell on the last pixel of the one before
    // (63, 175), the last ending on 210: columns of 64, 112 and 35 pixels.
    for (int x : {0, 63, 175, 210}) EXPECT_EQ(drawn.at(x, 8), kGreyTextColour) << x;
    EXPECT_EQ(drawn.at(100, kHeight - 1), kGreyTextColour);
    EXPECT_EQ(drawn.at(100, 0), kBackground);  // the top edge is the row above's
    EXPECT_EQ(drawn.at(222, 8), kBackground);

    // Time and name start 2 pixels in; nothing touches the outlines.
    for (auto [outline, right] : {std::pair{0, 63}, std::pair{63, 175}}) {
        const std::vector<int> ink = drawn.inkColumns(outline + 1, right);
        ASSERT_FALSE(ink.empty()) << outline;
        EXPECT_GE(ink.front(), outline + 2) << outline;
        EXPECT_LE(ink.front(), outline + 4) << "left-aligned";
    }
    // The quality code lies in the middle of its cell.
    const std::vector<int> quality = drawn.inkColumns(176, 210);
    ASSERT_FALSE(quality.empty());
    EXPECT_NEAR((quality.front() + quality.back()) / 2.0, (175 + 210) / 2.0, 1.5);
}

TEST(PassListRowDrawing, CurrentRowIsInvertedPresentOrNot) {
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present);
        PassListRow row = sampleRow();
        row.present = present;
        const DrawnRow plain(row);
        row.current = true;
        const DrawnRow inverted(row);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(inverted.surface.pixel(x, y) & 0xFFFFFF, ~plain.surface.pixel(x, y) & 0xFFFFFF)
                    << x << "," << y;
    }
}

TEST(PassListRowDrawing, RowThatCannotBeReadHasOnlyTheEmptyCells) {
    PassListRow row = sampleRow();
    row.present = false;
    const DrawnRow drawn(row);
    EXPECT_EQ(drawn.coloursIn(0, 0, kWidth, kHeight), (std::set<QRgb>{kBackground.rgb() & 0xFFFFFF, kGreyTextColour.rgb() & 0xFFFFFF}));
}

}  // namespace
}  // namespace orbilo
