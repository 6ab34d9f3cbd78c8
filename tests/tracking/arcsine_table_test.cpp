#include "tracking/arcsine_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"

namespace orbilo {
namespace {

// At the table's nodes the result is π/2 minus the stored six-decimal arccosine.
TEST(TableArcsine, NodesGiveTheRoundedTableValues) {
    struct Case {
        double x;
        double storedArccosine;
    };
    const Case cases[] = {{-1.0, 3.141593}, {-0.98, 2.941258}, {0.0, 1.570796}, {0.98, 0.200335}, {1.0, 0.0}};
    for (const Case& c : cases) EXPECT_NEAR(tableArcsine(c.x), kHalfPi - c.storedArccosine, 1e-12) << c.x;
}

TEST(TableArcsine, InterpolatesCloseToTheTrueArcsine) {
    // Linear interpolation is poorest next to ±1, where acos bends most.
    for (double x = -0.96; x <= 0.96; x += 0.0137) {
        const double tolerance = std::abs(x) <= 0.5 ? 1e-4 : 2e-3;
        EXPECT_NEAR(tableArcsine(x), std::asin(x), tolerance) << x;
    }
    EXPECT_NEAR(tableArcsine(0.999), std::asin(0.999), 0.04);  // about 2°: the table is coarse there
}

TEST(TableArcsine, RoundingJustPastTheEndsStaysOnTheTable) {
    EXPECT_DOUBLE_EQ(tableArcsine(1.0 + 1e-15), tableArcsine(1.0));
    EXPECT_DOUBLE_EQ(tableArcsine(-1.0 - 1e-15), tableArcsine(-1.0));
    EXPECT_TRUE(std::isnan(tableArcsine(NAN)));
}

}  // namespace
}  // namespace orbilo
