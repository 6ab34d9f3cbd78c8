#include "tracking/due_timer.h"

#include <gtest/gtest.h>

namespace orbilo {
namespace {

TEST(DueTimer, DueOnceTheCounterReachesTheDueTime) {
    DueTimer timer;
    EXPECT_TRUE(timer.isDue(1));  // reset: due at once
    timer.schedule(5000, 1000);
    EXPECT_FALSE(timer.isDue(5000));
    EXPECT_FALSE(timer.isDue(5999));
    EXPECT_TRUE(timer.isDue(6000));
    EXPECT_TRUE(timer.isDue(6001));
}

// A plain comparison with nextDue would hold the computation for ~49.7 days
// when nextDue wrapped past 0, or fire early when only the counter did.
TEST(DueTimer, CounterWrapNeitherDelaysNorHurries) {
    const uint32_t nearWrap = 0xFFFFFF00u;
    DueTimer timer;
    timer.schedule(nearWrap, 1000);  // nextDue wraps to 744
    EXPECT_FALSE(timer.isDue(nearWrap + 500));
    EXPECT_FALSE(timer.isDue(743));
    EXPECT_TRUE(timer.isDue(744));
    timer.schedule(0xFFFFFFF0u, 5);
    EXPECT_FALSE(timer.isDue(0xFFFFFFF4u));
    EXPECT_TRUE(timer.isDue(0xFFFFFFF5u));
    EXPECT_TRUE(timer.isDue(3));
}

}  // namespace
}  // namespace orbilo
