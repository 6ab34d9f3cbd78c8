#include "passes/pass_summary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"

namespace orbilo {
namespace {

PassRecord uniformPass(double elevationDeg, int daylight, int sunlit) {
    PassRecord p;
    for (PassSample& s : p.samples) {
        s.elevation = elevationDeg * kDegree;
        s.daylight = daylight;
        s.sunlit = sunlit;
    }
    return p;
}

TEST(PassQuality, AllPassesModeRoundsTheCulminationToTensOfDegrees) {
    const struct {
        double culminationDeg;
        char expected;
    } cases[] = {{47, '5'}, {44, '4'}, {90, '9'}, {0, '0'}, {4.9, '0'}, {5.1, '1'}};
    for (const auto& c : cases) {
        PassRecord p = uniformPass(1, 1, 0);  // lighting is ignored in this mode
        p.samples[4].elevation = c.culminationDeg * kDegree;
        EXPECT_EQ(passQuality(p, PassMode::All), c.expected) << c.culminationDeg;
    }
}

TEST(PassQuality, VisibleModeLettersForDaylightAndNight) {
    EXPECT_EQ(passQuality(uniformPass(60, 1, 1), PassMode::VisibleOnly), 'D');
    EXPECT_EQ(passQuality(uniformPass(60, 0, 0), PassMode::VisibleOnly), 'N');
    // One dark sample is enough to lose the D; one lit one to lose the N.
    PassRecord mostlyDay = uniformPass(60, 1, 1);
    mostlyDay.samples[8].daylight = 0;
    mostlyDay.samples[8].sunlit = 0;
    EXPECT_EQ(passQuality(mostlyDay, PassMode::VisibleOnly), '0');
    PassRecord mostlyNight = uniformPass(30, 0, 0);
    mostlyNight.samples[0].sunlit = 1;
    EXPECT_EQ(passQuality(mostlyNight, PassMode::VisibleOnly), '0');  // 9.99 x sin 30 / 5.6 = 0.89
}

TEST(PassQuality, VisibleModeSumsTheSineOfDarkLitSamples) {
    PassRecord p = uniformPass(90, 1, 1);
    for (int i : {2, 3, 4}) p.samples[i].daylight = 0;  // three samples at the zenith count
    EXPECT_EQ(passQuality(p, PassMode::VisibleOnly), '5');                  // trunc(9.99 x 3 / 5.6)
    p.samples[3].sunlit = 0;
    EXPECT_EQ(passQuality(p, PassMode::VisibleOnly), '3');                  // trunc(9.99 x 2 / 5.6)
    EXPECT_EQ(passQuality(uniformPass(90, 0, 1), PassMode::VisibleOnly), '9');  // the sum is capped at 5.6
}

// Records loaded from a damaged pass file may hold any elevation; the code
// stays a single digit.
TEST(PassQuality, OutlandishElevationsStillGiveADigit) {
    const double values[] = {std::nan(""), -90 * kDegree, -1e300, 1e300, 1e10};
    for (const double elevation : values) {
        for (PassMode mode : {PassMode::All, PassMode::VisibleOnly}) {
            PassRecord p = uniformPass(0, 0, 1);
            for (PassSample& s : p.samples) s.elevation = elevation;
            const char q = passQuality(p, mode);
            EXPECT_TRUE(q >= '0' && q <= '9') << elevation << " mode " << static_cast<int>(mode) << " gave " << q;
        }
    }
}

TEST(HighestPrincipalSample, PrefersTheCulminationOnTies) {
    const struct {
        double e0, e4, e8;
        int expected;
    } cases[] = {{10, 50, 20, 4}, {50, 50, 50, 4}, {10, 20, 30, 8}, {30, 20, 30, 8}, {40, 20, 30, 0}};
    for (const auto& c : cases) {
        PassRecord p;
        p.samples[0].elevation = c.e0;
        p.samples[4].elevation = c.e4;
        p.samples[8].elevation = c.e8;
        EXPECT_EQ(highestPrincipalSample(p), c.expected) << c.e0 << " " << c.e4 << " " << c.e8;
    }
}

}  // namespace
}  // namespace orbilo
