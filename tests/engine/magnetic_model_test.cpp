#include "engine/magnetic_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"
#include "engine/wmm2000_coefficients.h"

namespace orbilo {
namespace {

class MagneticModel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(initMagneticModel()); }
    void TearDown() override { freeMagneticModel(); }
};

TEST_F(MagneticModel, DeclinationAtTheEpoch) {
    struct Case {
        double latDeg, lonDeg, expectedDeg;
    };
    for (const Case c : {Case{0, 0, -7.27}, Case{40, -75, -12.43}}) {
        EXPECT_NEAR(magneticDeclination(c.latDeg * kDegree, c.lonDeg * kDegree, 0.0, 2451545) * kRadian, c.expectedDeg,
                    0.01)
            << c.latDeg << " " << c.lonDeg;
    }
}

TEST_F(MagneticModel, SecularVariationGoesOnAfterTheModelsFiveYears) {
    const double lat = 40 * kDegree, lon = -75 * kDegree;
    const double at2005 = magneticDeclination(lat, lon, 0, 2451545 + 1826);
    const double at2030 = magneticDeclination(lat, lon, 0, 2451545 + 10958);
    EXPECT_GT(std::fabs(at2030 - at2005), 0.1 * kDegree);
    // Backwards from the epoch too.
    EXPECT_NE(magneticDeclination(lat, lon, 0, 2451545 - 3652), magneticDeclination(lat, lon, 0, 2451545));
}

TEST_F(MagneticModel, FiniteAtAndNearThePoles) {
    for (const double lat : {M_PI / 2, -M_PI / 2, 89.9999 * kDegree, -89.9999 * kDegree, kHalfPi}) {
        for (const double lon : {0.0, 2.0, -3.0}) {
            const double d = magneticDeclination(lat, lon, 0.5, 2452000);
            EXPECT_TRUE(std::isfinite(d)) << lat << " " << lon;
            EXPECT_LE(std::fabs(d), M_PI);
        }
    }
}

TEST(MagneticModelLifecycle, DeclinationIsZeroWithoutTheWorkTables) {
    freeMagneticModel();
    EXPECT_FALSE(magneticModelReady());
    EXPECT_EQ(magneticDeclination(0, 0, 0, 2451545), 0.0);
    ASSERT_TRUE(initMagneticModel());
    EXPECT_TRUE(initMagneticModel());  // a second call keeps the tables
    EXPECT_NE(magneticDeclination(0, 0, 0, 2451545), 0.0);
    freeMagneticModel();
    EXPECT_EQ(magneticDeclination(0, 0, 0, 2451545), 0.0);
}

TEST(Wmm2000Coefficients, TableMatchesTheFirstAndLastLines) {
    EXPECT_EQ(kWmm2000.epochYear, 2000.0);
    EXPECT_EQ(kWmm2000.g[1][0], -29616.0);
    EXPECT_EQ(kWmm2000.gDot[1][0], 14.7);
    EXPECT_EQ(kWmm2000.h[1][1], 5194.5);
    EXPECT_EQ(kWmm2000.hDot[1][1], -20.4);
    EXPECT_EQ(kWmm2000.h[12][12], 1.0);
    EXPECT_EQ(kWmm2000.g[3][5], 0.0);  // m > n
}

}  // namespace
}  // namespace orbilo
