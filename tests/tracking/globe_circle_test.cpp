/*
 * Asks globeCircle() for circles of 90 segments beside the date line, on the equator and round
 * either pole, and measures each returned point back to the centre with angleBetween().
 */
#include "tracking/globe_circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orbilo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

// The spherical law of cosines gives the angle; the clamp keeps a cosine that rounding pushed past
// ±1 from turning acos into NaN.
double angleBetween(const GeoPoint& a, const MapPoint& b) {
    return std::acos(std::clamp(std::sin(a.latitudeRad) * std::sin(b.latitude) +
                                    std::cos(a.latitudeRad) * std::cos(b.latitude) *
                                        std::cos(b.longitude - a.longitudeRad),
                                -1.0, 1.0));
}

TEST(GlobeCircle, RunsOnWithoutJumpsAndClosesOrGoesRoundAPole) {
    // pole: +1 or -1 when the circle goes round the north or south pole.
    struct Case {
        const char* what;
        GeoPoint centre;
        double radius;
        int pole;
    };
    // A circle goes round a pole when the centre's latitude and the radius add up past 90°: 70 +
    // 30 = 100 in the north, 50 + 60 = 110 in the south.
    for (const Case& c : {Case{"small, at the date line", {10 * kDeg, 179 * kDeg, 0}, 20 * kDeg, 0},
                          Case{"wide, on the equator", {0, -30 * kDeg, 0}, 80 * kDeg, 0},
                          Case{"over the north pole", {70 * kDeg, 100 * kDeg, 0}, 30 * kDeg, 1},
                          Case{"over the south pole", {-50 * kDeg, 200 * kDeg, 0}, 60 * kDeg, -1},
                          Case{"centred on a pole", {-90 * kDeg, 0, 0}, 10 * kDeg, -1}}) {
        const std::vector<MapPoint> points = globeCircle(c.centre, c.radius, 90);
        ASSERT_EQ(points.size(), 91u) << c.what;
        if (c.pole == 0) {
            EXPECT_NEAR(points.front().longitude, c.centre.longitudeRad, 1e-9) << c.what;  // due north
        }
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(angleBetween(c.centre, points[i]), c.radius, 1e-9) << c.what << " " << i;
            if (i > 0) {
                // Steps under half a turn mean that longitudes run on past ±180° instead of
                // wrapping, so a line drawn through the points never shoots across the map.
                EXPECT_LT(std::fabs(points[i].longitude - points[i - 1].longitude), kPi) << c.what;
            }
        }
        // Closed, or a whole turn round the pole.
        const double turn = points.back().longitude - points.front().longitude;
        // Either direction round the pole is accepted, only the size of the turn is fixed.
        EXPECT_NEAR(turn, c.pole == 0 ? 0.0 : (turn > 0 ? 2 * kPi : -2 * kPi), 1e-9) << c.what;
        EXPECT_NEAR(points.back().latitude, points.front().latitude, 1e-12) << c.what;
    }
}

}  // namespace
}  // namespace orbilo
