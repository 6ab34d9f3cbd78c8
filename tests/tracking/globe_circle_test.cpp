#include "tracking/globe_circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orbilo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

double angleBetween(const GeoPoint& a, const MapPoint& b) {
    return std::acos(std::clamp(std::sin(a.latitudeRad) * std::sin(b.latitude) +
                                    std::cos(a.latitudeRad) * std::cos(b.latitude) *
                                        std::cos(b.longitude - a.longitudeRad),
                                -1.0, 1.0));
}

TEST(GlobeCircle, RunsOnWithoutJumpsAndClosesOrGoesRoundAPole) {
    struct Case {
        const char* what;
        GeoPoint centre;
        double radius;
        int pole;
    };
    for (const Case& c : {Case{"small, at the date line", {10 * kDeg, 179 * kDeg, 0}, 20 * kDeg, 0},
                          Case{"wide, on the equator", {0, -30 * kDeg, 0}, 80 * kDeg, 0},
                          Case{"over the north pole", {70 * kDeg, 100 * kDeg, 0}, 30 * kDeg, 1},
                          Case{"over the south pole", {-50 * kDeg, 200 * kDeg, 0}, 60 * kDeg, -1},
                          Case{"centred on a pole", {-90 * kDeg, 0, 0}, 10 * kDeg, -1}}) {
        const GlobeCircle circle = globeCircle(c.centre, c.radius, 90);
        ASSERT_EQ(circle.points.size(), 91u) << c.what;
        EXPECT_EQ(circle.pole, c.pole) << c.what;
        if (c.pole == 0) {
            EXPECT_NEAR(circle.points.front().longitude, c.centre.longitudeRad, 1e-9) << c.what;  // due north
        }
        for (size_t i = 0; i < circle.points.size(); ++i) {
            EXPECT_NEAR(angleBetween(c.centre, circle.points[i]), c.radius, 1e-9) << c.what << " " << i;
            if (i > 0) {
                EXPECT_LT(std::fabs(circle.points[i].longitude - circle.points[i - 1].longitude), kPi) << c.what;
            }
        }
        const double turn = circle.points.back().longitude - circle.points.front().longitude;
        EXPECT_NEAR(turn, c.pole == 0 ? 0.0 : (turn > 0 ? 2 * kPi : -2 * kPi), 1e-9) << c.what;
        EXPECT_NEAR(circle.points.back().latitude, circle.points.front().latitude, 1e-12) << c.what;

        // Filled, a circle round a pole is closed along it.
        const std::vector<MapPoint> filled = filledOutline(circle);
        ASSERT_EQ(filled.size(), circle.points.size() + (c.pole != 0 ? 2 : 0)) << c.what;
        if (c.pole != 0) {
            EXPECT_EQ(filled.back().latitude, c.pole * kPi / 2) << c.what;
            EXPECT_EQ(filled.back().longitude, circle.points.front().longitude) << c.what;
            EXPECT_EQ(filled[filled.size() - 2].longitude, circle.points.back().longitude) << c.what;
        }
    }
}

}  // namespace
}  // namespace orbilo
