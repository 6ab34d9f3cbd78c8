// Pixels of one drawn row of the satellite list: cell outlines shared with
// the neighbours, the box and its X, stale texts in grey, the current row
// inverted, and a row without a record.
#include "ui/draw/sat_list_rows.h"

#include <gtest/gtest.h>

#include <set>

#include "ui/support/row_picture.h"

namespace orbilo {
namespace {

const QColor kBackground(255, 255, 255);
const QColor kText(0, 0, 0);
const QColor kGrey(128, 128, 128);
const ReportRowColours kColours{kBackground, kText, kGrey};
constexpr int kWidth = 230;
constexpr int kHeight = 16;

struct DrawnRow : test::RowPicture {
    explicit DrawnRow(const SatListRow& row) : RowPicture(kWidth, kHeight) {
        drawSatListRow(surface, {0, 0, kWidth, kHeight}, kSatListColumnWidths, row, kColours);
    }
};

SatListRow sampleRow() {
    SatListRow row;
    row.present = true;
    row.name = "ISS (ZARYA)";
    row.id = "25544";
    row.age = "3";
    return row;
}

TEST(SatListRowDrawing, OutlinesBoxAndTexts) {
    SatListRow row = sampleRow();
    row.selected = true;
    const DrawnRow drawn(row);
    // Cell edges: 0, then each next cell starts on the last pixel of the one
    // before (15, 135, 177), and the last ends on 209. They line up with the
    // headings of 16, 120, 42 and 32 pixels.
    for (int x : {0, 15, 135, 177, 209}) EXPECT_EQ(drawn.at(x, 8), kGrey) << x;
    EXPECT_EQ(drawn.at(16, 8), kBackground);
    EXPECT_EQ(drawn.at(50, kHeight - 1), kGrey);  // the bottom edge; the top one is the row above's
    EXPECT_EQ(drawn.at(50, 0), kBackground);
    EXPECT_EQ(drawn.at(220, 8), kBackground);  // nothing right of the last cell

    // The 9 x 9 box at (4, 4) with its X.
    for (int i = 4; i <= 12; ++i) {
        EXPECT_EQ(drawn.at(i, 4), kText) << i;
        EXPECT_EQ(drawn.at(i, 12), kText) << i;
        EXPECT_EQ(drawn.at(4, i), kText) << i;
        EXPECT_EQ(drawn.at(12, i), kText) << i;
    }
    EXPECT_EQ(drawn.at(8, 8), kText);  // where the diagonals cross
    EXPECT_EQ(drawn.at(6, 6), kText);
    EXPECT_EQ(drawn.at(10, 6), kText);
    EXPECT_EQ(drawn.at(3, 8), kBackground);
    EXPECT_EQ(drawn.at(13, 8), kBackground);

    // Texts are black ink inside their cells, 2 pixels in from the outline.
    for (auto [outline, right] : {std::pair{15, 135}, std::pair{135, 177}, std::pair{177, 209}}) {
        EXPECT_TRUE(drawn.coloursIn(outline + 1, 1, right, kHeight - 1).count(kText.rgb() & 0xFFFFFF)) << outline;
        EXPECT_EQ(drawn.coloursIn(outline + 1, 0, outline + 2, kHeight - 1),
                  std::set<QRgb>{kBackground.rgb() & 0xFFFFFF})
            << outline;
    }
}

TEST(SatListRowDrawing, UnselectedBoxIsEmpty) {
    const DrawnRow drawn(sampleRow());
    EXPECT_EQ(drawn.coloursIn(5, 5, 12, 12), std::set<QRgb>{kBackground.rgb() & 0xFFFFFF});
    EXPECT_EQ(drawn.at(4, 4), kText);
}

TEST(SatListRowDrawing, StaleElementsAreWrittenInGrey) {
    SatListRow row = sampleRow();
    row.stale = true;
    row.selected = true;
    const DrawnRow drawn(row);
    const std::set<QRgb> name = drawn.coloursIn(17, 1, 133, kHeight - 1);
    EXPECT_FALSE(name.count(kText.rgb() & 0xFFFFFF));
    EXPECT_TRUE(name.count(kGrey.rgb() & 0xFFFFFF));
    EXPECT_EQ(drawn.at(8, 8), kText);  // the box keeps its colour
}

TEST(SatListRowDrawing, CurrentRowIsInvertedAcrossTheWholeRow) {
    SatListRow row = sampleRow();
    const DrawnRow plain(row);
    row.current = true;
    const DrawnRow inverted(row);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(inverted.surface.pixel(x, y) & 0xFFFFFF, ~plain.surface.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST(SatListRowDrawing, RowWithoutARecordHasOnlyTheEmptyCells) {
    SatListRow row = sampleRow();
    row.present = false;
    row.current = true;  // not inverted either
    const DrawnRow drawn(row);
    const std::set<QRgb> outlineAndBackground{kBackground.rgb() & 0xFFFFFF, kGrey.rgb() & 0xFFFFFF};
    EXPECT_EQ(drawn.coloursIn(0, 0, kWidth, kHeight), outlineAndBackground);
    EXPECT_EQ(drawn.at(15, 8), kGrey);
}

}  // namespace
}  // namespace orbilo
