#include "tracking/footprint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"

namespace orbilo {
namespace {

// Great-circle angle between two points given as (latitude, longitude).
double centralAngle(double lat1, double lon1, double lat2, double lon2) {
    const double c = std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon1 - lon2);
    return std::acos(std::fmin(1.0, std::fmax(-1.0, c)));
}

double horizonAngle(double altitude) { return std::acos(kEarthRadiusKm / (kEarthRadiusKm + altitude)); }

TEST(Footprint, At400KmTheCircleLiesBetaFromTheSubPoint) {
    const GeoPoint sub{0.6, 2.0, 400.0};
    Footprint fp;
    computeFootprint(sub, fp);
    const double beta = horizonAngle(400.0);
    EXPECT_NEAR(beta / kDegree, 19.8, 0.05);

    // Points 0 and 16 on the sub-point's meridian, β south and north of it
    // (the accumulated direction of point 16 is a few 1e-9 short of π).
    EXPECT_NEAR(fp[0].longitude, 2.0, 1e-12);
    EXPECT_NEAR(fp[16].longitude, 2.0, 1e-8);
    EXPECT_NEAR(fp[0].latitude, 0.6 - beta, 2e-3);
    EXPECT_NEAR(fp[16].latitude, 0.6 + beta, 2e-3);

    for (int k = 0; k < kFootprintPoints; ++k) {
        // The table arcsine is coarse close to ±1, so allow a little.
        EXPECT_NEAR(centralAngle(sub.latitudeRad, sub.longitudeRad, fp[k].latitude, fp[k].longitude), beta, 3e-3) << k;
    }
    // 1..15 east of the sub-point, 17..31 west, mirror images of each other.
    for (int k = 1; k < 16; ++k) {
        EXPECT_GT(fp[k].longitude, 2.0) << k;
        EXPECT_DOUBLE_EQ(fp[32 - k].latitude, fp[k].latitude) << k;
        EXPECT_NEAR(fp[k].longitude - 2.0, 2.0 - fp[32 - k].longitude, 1e-12) << k;
    }
    // Latitude climbs from the south point to the north point.
    for (int k = 1; k <= 16; ++k) EXPECT_GT(fp[k].latitude, fp[k - 1].latitude) << k;
}

TEST(Footprint, LongitudesWrapThroughZero) {
    Footprint fp;
    computeFootprint(GeoPoint{0.1, 6.2, 800.0}, fp);
    bool wrapped = false;
    for (const MapPoint& p : fp) {
        EXPECT_GE(p.longitude, 0.0);
        EXPECT_LT(p.longitude, kTwoPi);
        wrapped = wrapped || p.longitude < 1.0;
    }
    EXPECT_TRUE(wrapped);
}

// A circle that encloses the south pole: its southernmost point is reached
// over the pole, on the opposite meridian.
TEST(Footprint, CircleOverAPoleHasItsEndPointOnTheFarMeridian) {
    Footprint fp;
    computeFootprint(GeoPoint{-1.4, 1.0, 2000.0}, fp);
    EXPECT_NEAR(fp[0].longitude, 1.0 + kPi, 1e-6);
    EXPECT_NEAR(fp[16].longitude, 1.0, 1e-8);
}

TEST(Footprint, AltitudeBelowTheSurfaceCollapsesToTheSubPoint) {
    Footprint fp;
    computeFootprint(GeoPoint{0.2, 3.0, -50.0}, fp);
    for (const MapPoint& p : fp) {
        EXPECT_NEAR(p.latitude, 0.2, 2e-3);
        EXPECT_NEAR(p.longitude, 3.0, 1e-9);
    }
}

}  // namespace
}  // namespace orbilo
