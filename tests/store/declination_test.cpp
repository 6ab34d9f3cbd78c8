#include "store/declination.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"
#include "engine/iso_time.h"
#include "engine/magnetic_model.h"
#include "store/app_state.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

constexpr JulianDate kStart = 2451545.0;
constexpr double kSentinel = 0.5;

class Declination : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(initMagneticModel());
        setAppState(&clock, &prefs_, &observer_);
        observer_.location.latitude = 40 * kDegree;
        observer_.location.longitude = -75 * kDegree;
        setProgramTime(kStart);
    }
    void TearDown() override {
        setAppState(nullptr, nullptr, nullptr);
        freeMagneticModel();
    }
    void setProgramTime(JulianDate t) { clock.set(0.0, t); }  // frozen at t

    test::FakeSystemServices services;
    ProgramClock clock;
    Prefs prefs_;
    Observer observer_;
};

TEST_F(Declination, FirstUseComputes) {
    refreshDeclination(false);
    EXPECT_NEAR(observer_.magDeclination * kRadian, -12.43, 0.01);
    EXPECT_EQ(observer_.magDeclinationJd, kStart);
}

TEST_F(Declination, CacheLastsSevenDaysEitherWay) {
    struct Case {
        double moveDays;
        bool recomputes;
    };
    for (const Case c : {Case{0.0, false}, Case{7.0, false}, Case{7.0001, true}, Case{-7.0, false},
                         Case{-7.0001, true}, Case{-400.0, true}}) {
        observer_.magDeclinationJd = kStart;
        observer_.magDeclination = kSentinel;
        setProgramTime(kStart + c.moveDays);
        refreshDeclination(false);
        if (c.recomputes) {
            EXPECT_NE(observer_.magDeclination, kSentinel) << c.moveDays;
            EXPECT_EQ(observer_.magDeclinationJd, kStart + c.moveDays) << c.moveDays;
        } else {
            EXPECT_EQ(observer_.magDeclination, kSentinel) << c.moveDays;
            EXPECT_EQ(observer_.magDeclinationJd, kStart) << c.moveDays;
        }
    }
}

TEST_F(Declination, ForceRecomputesForANewLocation) {
    refreshDeclination(false);
    observer_.location.latitude = 0.0;
    observer_.location.longitude = 0.0;
    setProgramTime(kStart + 1.0);
    refreshDeclination(false);
    EXPECT_NEAR(observer_.magDeclination * kRadian, -12.43, 0.01);  // still the old place's
    refreshDeclination(true);
    EXPECT_NEAR(observer_.magDeclination * kRadian, -7.27, 0.01);
    EXPECT_EQ(observer_.magDeclinationJd, kStart + 1.0);
}

// Within the week, a move into another model's years recomputes with that
// model; a move within one model's years, or past the newest one's, does not.
TEST_F(Declination, CacheRefreshesAcrossAModelBoundary) {
    struct Case {
        const char* cachedAt;
        const char* now;
        const MagneticCoefficients* recomputedWith;  // null: the cache stays
    };
    for (const Case& c : {Case{"2004-12-31T23:59:59Z", "2005-01-01T00:00:00Z", &kWmm2005},
                          Case{"2024-12-31T23:59:59Z", "2025-01-01T00:00:00Z", &kWmm2025},
                          Case{"2025-01-01T00:00:00Z", "2024-12-31T23:59:59Z", &kWmm2020},  // backwards
                          Case{"2019-12-28T00:00:00Z", "2020-01-03T00:00:00Z", &kWmm2020},
                          Case{"2025-01-01T00:00:00Z", "2025-01-07T23:59:59Z", nullptr},
                          Case{"2029-12-31T23:59:59Z", "2030-01-01T00:00:00Z", nullptr}}) {
        const JulianDate cachedAt = *parseIsoTime(c.cachedAt), now = *parseIsoTime(c.now);
        observer_.magDeclinationJd = cachedAt;
        observer_.magDeclination = kSentinel;
        setProgramTime(now);
        refreshDeclination(false);
        if (c.recomputedWith) {
            EXPECT_EQ(observer_.magDeclinationJd, now) << c.now;
            EXPECT_EQ(observer_.magDeclination, magneticDeclination(*c.recomputedWith, 40 * kDegree, -75 * kDegree,
                                                                    0.0, static_cast<int>(std::trunc(now))))
                << c.now;
        } else {
            EXPECT_EQ(observer_.magDeclinationJd, cachedAt) << c.now;
            EXPECT_EQ(observer_.magDeclination, kSentinel) << c.now;
        }
    }
}

TEST_F(Declination, UsesTheWholeDayNumber) {
    setProgramTime(kStart + 0.9);  // truncates to 2451545
    refreshDeclination(true);
    EXPECT_EQ(observer_.magDeclination, magneticDeclination(kWmm2000, 40 * kDegree, -75 * kDegree, 0.0, 2451545));
}

TEST_F(Declination, WithoutTheModelTheCacheStaysAsItIs) {
    freeMagneticModel();
    refreshDeclination(true);
    EXPECT_EQ(observer_.magDeclination, 0.0);
    EXPECT_EQ(observer_.magDeclinationJd, 0.0);
    EXPECT_DOUBLE_EQ(magneticAzimuth(1.25, NorthRef::Magnetic, observer_.magDeclination), 1.25);
}

TEST(MagneticAzimuth, TrueNorthLeavesAzimuthsAlone) {
    EXPECT_EQ(magneticAzimuth(6.3, NorthRef::True, 0.2), 6.3);
    EXPECT_EQ(magneticAzimuth(-1.0, NorthRef::True, 0.2), -1.0);
}

TEST(MagneticAzimuth, MagneticNorthSubtractsTheDeclination) {
    const double dec = -12.43 * kDegree;
    for (const double az : {0.0, 1.0, 6.0, 6.2831853, 6.3, -0.5, 6.2831853 + dec}) {
        const double shown = magneticAzimuth(az, NorthRef::Magnetic, dec);
        EXPECT_GE(shown, 0.0) << az;
        EXPECT_LT(shown, kTwoPi) << az;
        EXPECT_NEAR(std::remainder(shown - (az - dec), kTwoPi), 0.0, 1e-8) << az;
    }
}

}  // namespace
}  // namespace orbilo
