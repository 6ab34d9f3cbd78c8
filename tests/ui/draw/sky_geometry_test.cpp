/*
 * Checks how directions in the sky become pixels: the radius of the horizon circle, the projection
 * of elevation and azimuth under rotation and mirroring, and points along the great circle between
 * two directions. Angles are in radians. The projection tests share one square plot, whose centre
 * and radius give the expected pixels, while the great circle tests work on directions alone.
 */
#include "ui/draw/sky_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"

namespace orbilo {
namespace {

// The centre is (112, 112) and the radius 0.85 * 112 = 95.2, cut to 95, so horizon points lie at
// 112 - 95 = 17 or 112 + 95 = 207.
constexpr PixelRect kPlot{0, 0, 224, 224};

TEST(SkyGeometry, RadiusIsEightyFivePercentOfHalfTheShorterSide) {
    EXPECT_EQ(skyRadius(kPlot), 95);
    EXPECT_EQ(skyRadius({2, 2, 226, 226}), 95);
    // The shorter side counts: half of 100 times 0.85 is 42.5, which is cut and not rounded up.
    EXPECT_EQ(skyRadius({0, 0, 300, 100}), 42);
    EXPECT_EQ(skyRadius({0, 0, 0, 0}), 0);
}

TEST(SkyGeometry, ProjectsDirectionsOntoThePlot) {
    const double east = kHalfPi;
    const struct {
        const char* name;
        double rotation;
        bool invert;
        PixelRect plot;
        double elevation, azimuth;
        PixelPoint expected;
    } cases[] = {
        {"zenith at the centre", 0, false, kPlot, kHalfPi, 1.0, {112, 112}},
        {"north horizon above", 0, false, kPlot, 0, 0, {112, 17}},
        {"below the horizon on it", 0, false, kPlot, -0.3, 0, {112, 17}},
        {"east on the left", 0, false, kPlot, 0, east, {17, 112}},
        {"mirrored east on the right", 0, true, kPlot, 0, east, {207, 112}},
        {"south below", 0, false, kPlot, 0, kPi, {112, 207}},
        {"45 degrees halfway", 0, false, kPlot, kPi / 4, 0, {112, 112 - 47}},
        {"quarter turn puts north on the right", kHalfPi, false, kPlot, 0, 0, {207, 112}},
        {"quarter turn puts east on top", kHalfPi, false, kPlot, 0, east, {112, 17}},
        {"half turn", kPi, false, kPlot, 0, 0, {112, 207}},
        {"offset rectangle", 0, false, {2, 2, 226, 226}, 0, 0, {114, 19}},
        // Offsets are 16-bit: -85000 wraps to -19464.
        {"16-bit offsets", 0, false, {0, 0, 200000, 200000}, 0, kPi, {100000, 100000 + 19464}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance from the centre shrinks linearly with elevation, so 45 degrees gives 47,
        // half of the radius 95 cut to an integer.
        EXPECT_EQ(skyProject(c.plot, {c.rotation, c.invert}, c.elevation, c.azimuth), c.expected);
    }
}

TEST(SkyGeometry, FourQuarterTurnsBringThePlotBack) {
    SkyOrientation orientation;
    const PixelPoint start = skyProject(kPlot, orientation, 0.4, 0.7);
    // The angle is wrapped at each step, as a value that grows turn by turn would otherwise leave
    // the range of one full turn.
    for (int i = 0; i < 4; ++i) orientation.rotation = std::fmod(orientation.rotation + kHalfPi, kTwoPi);
    const PixelPoint back = skyProject(kPlot, orientation, 0.4, 0.7);
    // One pixel of slack is needed because a tiny rounding error in the angle can move a
    // coordinate across an integer boundary.
    EXPECT_NEAR(back.x, start.x, 1);
    EXPECT_NEAR(back.y, start.y, 1);
}

TEST(SkyGeometry, GreatCirclePointsLieOnTheArcBetweenTwoDirections) {
    const double deg = kDegree;
    const struct {
        const char* name;
        SkyDirection from, to;
        double f;
        SkyDirection expected;
    } cases[] = {
        {"along the horizon", {0, 0}, {0, kHalfPi}, 0.5, {0, kHalfPi / 2}},
        {"start", {0.2, 1.0}, {0.6, 2.0}, 0.0, {0.2, 1.0}},
        {"end", {0.2, 1.0}, {0.6, 2.0}, 1.0, {0.6, 2.0}},
        {"up to the zenith", {0, 0}, {kHalfPi, 0}, 0.5, {kHalfPi / 2, 0}},
        {"across north", {10 * deg, 350 * deg}, {10 * deg, 10 * deg}, 0.5, {10.151082 * deg, 0}},
        {"over the zenith", {30 * deg, 0}, {30 * deg, kPi}, 0.5, {kHalfPi, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the case across north both ends are 10 degrees high, yet the midpoint is at 10.15
        // degrees, because the great circle bulges towards the zenith. Averaging the azimuths 350
        // and 10 would wrongly give south.
        const SkyDirection p = greatCirclePoint(c.from, c.to, c.f);
        EXPECT_NEAR(p.elevation, c.expected.elevation, 1e-5);
        if (std::fabs(p.elevation - kHalfPi) > 1e-6) {  // the zenith has no azimuth
            // The remainder makes azimuths just below a full turn count as close to 0.
            EXPECT_NEAR(std::remainder(p.azimuth - c.expected.azimuth, 2 * M_PI), 0.0, 1e-6);
        }
    }
}

// Equal directions (a satellite standing still) and opposite ones have no
// single great circle; the nearer end stands in, never a point off the plot.
TEST(SkyGeometry, GreatCircleOfEqualOrOppositeDirectionsGivesAnEnd) {
    // Negating the elevation and adding half a turn to the azimuth gives the exactly opposite
    // direction.
    const SkyDirection a{0.5, 1.2}, opposite{-0.5, 1.2 + M_PI};
    for (double f : {0.0, 0.25, 0.5, 1.0}) {
        const SkyDirection same = greatCirclePoint(a, a, f);
        EXPECT_DOUBLE_EQ(same.elevation, a.elevation);
        EXPECT_DOUBLE_EQ(same.azimuth, a.azimuth);
        const SkyDirection across = greatCirclePoint(a, opposite, f);
        // The halfway point counts as nearer to the second direction: 0.25 gives the first one,
        // 0.5 already the opposite one.
        const SkyDirection& end = f < 0.5 ? a : opposite;
        EXPECT_DOUBLE_EQ(across.elevation, end.elevation) << f;
        EXPECT_DOUBLE_EQ(across.azimuth, end.azimuth) << f;
    }
}

}  // namespace
}  // namespace orbilo
