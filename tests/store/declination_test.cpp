/*
 * Tests the cached magnetic declination, a value in radians kept with the time it was computed
 * for. A refresh recomputes when forced, when the program time is more than seven days from the
 * cached time, or when it falls in another model's years. The tests set place and time, refresh,
 * and read the cache; some first plant a sentinel to see whether it was overwritten. The model
 * must be loaded first, as a refresh without it changes nothing.
 */
#include "store/declination.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"
#include "engine/iso_time.h"
#include "engine/magnetic_model.h"

namespace orbilo {
namespace {

// 2000 January 1, 12 h: a whole Julian day number, so truncation leaves it unchanged.
constexpr JulianDate kStart = 2451545.0;
// In radians, about 28.6 degrees, well away from the -12.43 degrees computed for the fixture's
// place at kStart.
constexpr double kSentinel = 0.5;

class Declination : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(initMagneticModel());
        place_.latitudeRad = 40 * kDegree;
        place_.longitudeRad = -75 * kDegree;
        setProgramTime(kStart);
    }
    void TearDown() override { freeMagneticModel(); }
    void setProgramTime(JulianDate t) { now_ = t; }
    void refreshDeclination(bool force) { cache_.refresh(place_, now_, force); }

    GeoPoint place_;
    JulianDate now_ = 0.0;
    DeclinationCache cache_;
};

TEST_F(Declination, FirstUseComputes) {
    refreshDeclination(false);
    EXPECT_NEAR(cache_.value * kRadian, -12.43, 0.01);
    EXPECT_EQ(cache_.at, kStart);
}

// The limit itself still counts as fresh: exactly 7 days keeps the value, while 0.0001 day more,
// about 9 seconds, recomputes it. Program time may also run backwards, so both signs are tried.
TEST_F(Declination, CacheLastsSevenDaysEitherWay) {
    struct Case {
        double moveDays;
        bool recomputes;
    };
    for (const Case c : {Case{0.0, false}, Case{7.0, false}, Case{7.0001, true}, Case{-7.0, false},
                         Case{-7.0001, true}, Case{-400.0, true}}) {
        // Planted anew for each case, because a recomputation in the case before has replaced both
        // fields.
        cache_.at = kStart;
        cache_.value = kSentinel;
        setProgramTime(kStart + c.moveDays);
        refreshDeclination(false);
        if (c.recomputes) {
            EXPECT_NE(cache_.value, kSentinel) << c.moveDays;
            EXPECT_EQ(cache_.at, kStart + c.moveDays) << c.moveDays;
        } else {
            EXPECT_EQ(cache_.value, kSentinel) << c.moveDays;
            EXPECT_EQ(cache_.at, kStart) << c.moveDays;
        }
    }
}

TEST_F(Declination, ForceRecomputesForANewLocation) {
    refreshDeclination(false);
    place_.latitudeRad = 0.0;
    place_.longitudeRad = 0.0;
    setProgramTime(kStart + 1.0);
    // The cache does not notice a change of place, so whoever moves the observer has to force the
    // refresh.
    refreshDeclination(false);
    EXPECT_NEAR(cache_.value * kRadian, -12.43, 0.01);  // still the old place's
    refreshDeclination(true);
    EXPECT_NEAR(cache_.value * kRadian, -7.27, 0.01);
    EXPECT_EQ(cache_.at, kStart + 1.0);
}

// Within the week, a move into another model's years recomputes with that
// model; a move within one model's years, or past the newest one's, does not.
TEST_F(Declination, CacheRefreshesAcrossAModelBoundary) {
    struct Case {
        const char* cachedAt;
        const char* now;
        const MagneticCoefficients* recomputedWith;  // null: the cache stays
    };
    // All pairs lie less than seven days apart, so age alone never causes a recomputation and only
    // the change of model can.
    for (const Case& c : {Case{"2004-12-31T23:59:59Z", "2005-01-01T00:00:00Z", &kWmm2005},
                          Case{"2024-12-31T23:59:59Z", "2025-01-01T00:00:00Z", &kWmm2025},
                          Case{"2025-01-01T00:00:00Z", "2024-12-31T23:59:59Z", &kWmm2020},  // backwards
                          Case{"2019-12-28T00:00:00Z", "2020-01-03T00:00:00Z", &kWmm2020},
                          Case{"2025-01-01T00:00:00Z", "2025-01-07T23:59:59Z", nullptr},
                          Case{"2029-12-31T23:59:59Z", "2030-01-01T00:00:00Z", nullptr}}) {
        const JulianDate cachedAt = *parseIsoTime(c.cachedAt), now = *parseIsoTime(c.now);
        cache_.at = cachedAt;
        cache_.value = kSentinel;
        setProgramTime(now);
        refreshDeclination(false);
        if (c.recomputedWith) {
            EXPECT_EQ(cache_.at, now) << c.now;
            // Exact equality holds only if the cache passes the same whole day. Julian days begin
            // at noon, so midnight on 2005 January 1 is 2453371.5 and is passed as 2453371.
            EXPECT_EQ(cache_.value, magneticDeclination(*c.recomputedWith, 40 * kDegree, -75 * kDegree,
                                                                    0.0, static_cast<int>(std::trunc(now))))
                << c.now;
        } else {
            EXPECT_EQ(cache_.at, cachedAt) << c.now;
            EXPECT_EQ(cache_.value, kSentinel) << c.now;
        }
    }
}

TEST_F(Declination, UsesTheWholeDayNumber) {
    // Without truncation the day fraction would enter the model and the exact comparison below
    // could fail.
    setProgramTime(kStart + 0.9);  // truncates to 2451545
    refreshDeclination(true);
    EXPECT_EQ(cache_.value, magneticDeclination(kWmm2000, 40 * kDegree, -75 * kDegree, 0.0, 2451545));
}

TEST_F(Declination, WithoutTheModelTheCacheStaysAsItIs) {
    // TearDown calls this a second time after the test.
    freeMagneticModel();
    refreshDeclination(true);
    // Even a forced refresh leaves the initial zeros, and a declination of zero makes the magnetic
    // azimuth equal to the true one.
    EXPECT_EQ(cache_.value, 0.0);
    EXPECT_EQ(cache_.at, 0.0);
    EXPECT_DOUBLE_EQ(magneticAzimuth(1.25, NorthRef::Magnetic, cache_.value), 1.25);
}

}  // namespace
}  // namespace orbilo
