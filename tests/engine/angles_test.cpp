/*
 * Checks the reduction of angles to one turn and their display in degrees and minutes, mostly at
 * the edges where rounding could tip the result over.
 */
#include "engine/angles.h"

#include <gtest/gtest.h>

#include "engine/constants.h"

namespace orbilo {
namespace {

TEST(WrapAngle, ReducesToOneTurn) {
    struct Case {
        double in, out;
    };
    for (const Case c : {Case{-0.1, 6.1831853}, Case{6.2831853, 0.0}, Case{1.0, 1.0}, Case{0.0, 0.0},
                         Case{3 * 6.2831853 + 0.5, 0.5}, Case{-6.2831853 - 0.25, 6.2831853 - 0.25}}) {
        EXPECT_NEAR(wrapAngle(c.in), c.out, 1e-12) << c.in;
    }
}

TEST(WrapAngle, TinyNegativeAngleDoesNotBecomeAFullTurn) {
    // Adding a full turn to -1e-20 rounds to exactly 2π in a double, which is outside the
    // half-open range; the result has to stay below it.
    for (const double x : {-1e-20, -1e-17, -kTwoPi - 1e-17}) {
        EXPECT_GE(wrapAngle(x), 0.0) << x;
        EXPECT_LT(wrapAngle(x), kTwoPi) << x;
    }
}

TEST(FormatAngle, DegreesAndRoundedMinutes) {
    struct Case {
        double radians;
        const char* text;
    };
    // Rounding comes before the sign: -0.49' becomes 0 and loses its minus, -0.51' becomes -0°01'.
    // It also carries: 59.9999° is 59°59.994', shown as 60°00'.
    for (const Case c : {Case{0.5 * kDegree, "0\u00B030'"}, Case{-0.00001, "0\u00B000'"},
                         Case{-0.49 / 60 * kDegree, "0\u00B000'"}, Case{-0.51 / 60 * kDegree, "-0\u00B001'"},
                         Case{59.9999 * kDegree, "60\u00B000'"}, Case{0.0, "0\u00B000'"},
                         Case{-12.0 * kDegree - 5.4 / 60 * kDegree, "-12\u00B005'"},
                         Case{359.5 * kDegree, "359\u00B030'"}, Case{1.0 / 60 * kDegree * 9.6, "0\u00B010'"}}) {
        EXPECT_EQ(formatAngle(c.radians), c.text) << c.radians;
    }
}

TEST(FormatAngle, WholeArcMinutesAreTheMagnitudeTheTextShows) {
    // 12°05.4' is 725.4 minutes, rounded to 725; the sign is dropped.
    EXPECT_EQ(wholeArcMinutes(-12.0 * kDegree - 5.4 / 60 * kDegree), 12 * 60 + 5);
    EXPECT_EQ(wholeArcMinutes(0.49 / 60 * kDegree), 0);
    EXPECT_EQ(wholeArcMinutes(-0.51 / 60 * kDegree), 1);
}

// The literal is split because a hex escape takes in every hex digit after it: unsplit, the zeros
// would belong to \xB0.
TEST(FormatAngle, DegreeSignIsUtf8) { EXPECT_EQ(formatAngle(kDegree), "1\xC2\xB0" "00'"); }

}  // namespace
}  // namespace orbilo
