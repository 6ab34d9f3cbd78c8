// The horizon mask dialog's rows: shown as short numbers, read back into a
// mask, and a bad row named.
#include "ui/dialogs/horizon_mask_logic.h"

#include <gtest/gtest.h>

namespace orbilo {
namespace {

TEST(HorizonMaskRows, ShownWithoutTrailingZerosAndReadBack) {
    const HorizonMask mask({{0, 5}, {92.5, 12.25}, {270, 0}});
    const std::vector<MaskRowText> rows = maskRows(mask);
    EXPECT_EQ(rows, (std::vector<MaskRowText>{{"0", "5"}, {"92.5", "12.25"}, {"270", "0"}}));
    const MaskEdit edit = readMaskRows(rows);
    EXPECT_EQ(edit.error, "");
    EXPECT_EQ(edit.mask, mask);
}

TEST(HorizonMaskRows, BlankRowsSkippedAndTheFirstBadRowNamed) {
    const struct {
        std::vector<MaskRowText> rows;
        const char* error;
    } cases[] = {
        {{{" 10 ", "5"}, {"", " "}, {"200", "7"}}, ""},
        {{{"10", "5"}, {"400", "7"}}, "Row 2: the azimuth must be a number from 0 up to 360."},
        {{{"10", ""}}, "Row 1: the elevation must be a number from 0 to 90."},
        {{{"10,5", "3"}}, "Row 1: the azimuth must be a number from 0 up to 360."},  // the point is the decimal sign
        {{{"10", "91"}, {"x", "1"}}, "Row 1: the elevation must be a number from 0 to 90."},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(readMaskRows(c.rows).error, c.error);
    EXPECT_EQ(readMaskRows(cases[0].rows).mask.points().size(), 2u);
    EXPECT_TRUE(readMaskRows({}).mask.empty());
}

}  // namespace
}  // namespace orbilo
