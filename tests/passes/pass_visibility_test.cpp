// Visible stretches between samples: a satellite climbing through the least
// elevation while the Earth's shadow takes it, with a sky that turns dark.
#include "passes/pass_visibility.h"

#include <gtest/gtest.h>

#include <vector>

namespace orbilo {
namespace {

constexpr double kSecond = 1.0 / 86400;
constexpr double kLeast = 0.17453292;  // 10 degrees
constexpr JulianDate kStart = 2461354.5;

// Seconds from kStart at which the satellite climbs through the least
// elevation (rising steadily), enters the shadow and the sky turns dark.
struct Sky {
    double aboveLeastAt, shadowAt, darkAt;

    PassSample at(JulianDate t) const {
        const double s = (t - kStart) / kSecond;
        PassSample p;
        p.time = t;
        p.elevation = kLeast + (s - aboveLeastAt) * 1e-3;
        p.sunlit = s < shadowAt ? 1 : 0;
        p.daylight = s < darkAt ? 1 : 0;
        return p;
    }
};

TEST(VisibleStretch, FoundBetweenSamplesWhenLongEnough) {
    const struct {
        const char* what;
        Sky sky;
        bool hidden, visible;
    } cases[] = {
        {"75 s lit and high before the shadow", {30, 105, -1}, true, true},
        {"8 s before the shadow", {30, 38, -1}, true, false},
        {"shadow before it is high", {30, 25, -1}, true, false},
        {"75 s lit in the dark before the shadow", {0, 200, 125}, true, true},
        {"dark only after the shadow", {0, 100, 130}, true, false},
        {"never lit", {0, -1, -1}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PassSample> samples;
        for (double s : {0.0, 120.0, 240.0}) samples.push_back(c.sky.at(kStart + s * kSecond));
        EXPECT_EQ(mayHideVisibleStretch(samples, kLeast), c.hidden);
        if (!c.hidden) continue;
        int evaluations = 0;
        const bool visible = hasVisibleStretch(samples, kLeast, [&](JulianDate t) {
            ++evaluations;
            return c.sky.at(t);
        });
        EXPECT_EQ(visible, c.visible);
        EXPECT_LT(evaluations, 50);  // a bisection to the second per change
    }
}

TEST(VisibleStretch, AVisibleSampleNeedsNoExamination) {
    const Sky sky{0, 1000, -1};
    const std::vector<PassSample> samples{sky.at(kStart), sky.at(kStart + 120 * kSecond)};
    EXPECT_TRUE(isVisibleSample(samples[1], kLeast));
    EXPECT_FALSE(mayHideVisibleStretch(samples, kLeast));
}

}  // namespace
}  // namespace orbilo
