/*
 * Checks the program clock, which either follows the device clock or runs at a chosen rate from a
 * chosen time, and the zone rules and button texts around it. A fake device clock is moved by
 * hand, so elapsed time is exact. The clock is handed a UTC reading on each call; the fixture
 * makes that reading from the device time and the zone in the current preferences. Setting and
 * reading have to use the same conversion, or the chosen time wouldn't read back.
 */
#include "store/program_clock.h"

#include <gtest/gtest.h>

#include "store/time_zones.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

// Julian dates count days, so one second is 1/86400.
constexpr double kSecond = 1.0 / 86400.0;

// The records the clock zones come from.
struct Records {
    Prefs prefs;
    Observer observer;
};

// A clock read the way the program reads it: the device clock converted to
// UTC by the clock zone of the preferences.
class ProgramClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        system.setLocal(2002, 9, 5, 12, 0, 0);
        state.prefs.sysTzMode = 2;   // the device clock runs at UTC
        state.prefs.dispTzMode = 2;  // and times are shown in UTC
    }
    JulianDate deviceUtc() const { return deviceNow(0.0); }
    JulianDate device() const { return deviceNow(clockZoneHours(state.prefs, state.observer)); }
    JulianDate now() const { return clock.now(device()); }
    void set(double rate, JulianDate t) { clock.set(rate, t, device()); }

    test::FakeSystemServices system;
    Records state;
    ProgramClock clock;
};

TEST_F(ProgramClockTest, RealTimeIsTheDeviceClockConvertedByTheClockZone) {
    state.prefs.sysTzMode = 0;
    state.observer.deviceTzOffset = 2.0;
    EXPECT_TRUE(clock.isRealtime());
    // 12:00 on a device clock at UTC+2 is 10:00 UTC. The tolerance of 1e-9 days is about 0.09 ms,
    // only about two steps of a double at this size.
    EXPECT_NEAR(now(), julianFromCalendar(5.0 + 10.0 / 24.0, 9, 2002), 1e-9);
    system.advanceSeconds(90);
    EXPECT_NEAR(now(), julianFromCalendar(5.0 + 10.0 / 24.0, 9, 2002) + 90 * kSecond, 1e-9);
}

TEST_F(ProgramClockTest, SetClockRunsAtItsRateFromTheChosenTime) {
    const JulianDate t = julianFromCalendar(20.25, 8, 2002);
    struct Case {
        double rate;
        double secondsAfter10;  // program seconds passed after 10 device seconds
    };
    for (const Case& c : {Case{0.0, 0.0}, Case{-60.0, -600.0}, Case{1.0, 10.0}, Case{30.0, 300.0}}) {
        set(c.rate, t);
        EXPECT_FALSE(clock.isRealtime()) << c.rate;
        // No device time has passed since the setting, so the chosen time must come back without
        // rounding, whatever the rate.
        EXPECT_EQ(now(), t) << c.rate;
        system.advanceSeconds(10);
        EXPECT_NEAR(now(), t + c.secondsAfter10 * kSecond, 1e-7) << c.rate;
    }
    set(0.0, t);
    system.advanceSeconds(86400 * 3);
    EXPECT_EQ(now(), t);  // frozen, exactly

    set(1.0, 0.0);
    // A chosen time of 0 isn't taken as a date: it returns the clock to real time.
    EXPECT_TRUE(clock.isRealtime());
    EXPECT_EQ(now(), deviceUtc());
}

TEST_F(ProgramClockTest, SettingReadsBackAtOnceWhateverTheZones) {
    // The clock zone is UTC+5 and the display zone UTC-8, yet t is UTC and must come back
    // unshifted by either.
    state.prefs.sysTzMode = 3;
    state.prefs.sysTzOffset = 5.0;
    state.prefs.dispTzMode = 1;
    state.observer.location.tzOffset = -8.0;
    const JulianDate t = julianFromCalendar(1.5, 1, 2003);
    set(2.0, t);
    EXPECT_EQ(now(), t);
}

TEST_F(ProgramClockTest, ClockZoneIsResolvedOnEveryReading) {
    const JulianDate utc = now();
    state.prefs.sysTzMode = 3;
    state.prefs.sysTzOffset = 3.0;
    // The device clock still shows 12:00, but now counts as UTC+3, so the same reading means 09:00
    // UTC.
    EXPECT_NEAR(now(), utc - 3.0 / 24.0, 1e-9);
}

TEST(ZoneResolution, ModesPickTheirOffset) {
    Records state;
    state.observer.deviceTzOffset = 1.5;
    state.observer.location.tzOffset = -5.0;
    state.prefs.sysTzOffset = 3.5;
    state.prefs.dispTzOffset = -2.0;
    struct Case {
        int32_t mode;
        double clockZone, displayZone;
    };
    // Only mode 3 tells the two zones apart, as each has its own manual offset. Modes outside 0 to
    // 3 use the location's offset.
    for (const Case& c : {Case{0, 1.5, 1.5}, Case{1, -5.0, -5.0}, Case{2, 0.0, 0.0}, Case{3, 3.5, -2.0},
                          Case{4, -5.0, -5.0}, Case{-1, -5.0, -5.0}}) {
        state.prefs.sysTzMode = c.mode;
        state.prefs.dispTzMode = c.mode;
        EXPECT_EQ(clockZoneHours(state.prefs, state.observer), c.clockZone) << c.mode;
        EXPECT_EQ(displayZoneHours(state.prefs, state.observer), c.displayZone) << c.mode;
    }
}

TEST_F(ProgramClockTest, ButtonTextsShowProgramTimeInTheDisplayZone) {
    system.setLocal(2002, 9, 5, 23, 59, 58);
    EXPECT_EQ(clockButtonTexts(now(), 0.0, true), (ClockButtonTexts{"02.09.05", "23:59:58", false}));
    system.advanceSeconds(2);
    EXPECT_EQ(clockButtonTexts(now(), 0.0, true), (ClockButtonTexts{"02.09.06", "00:00:00", false}));
    system.setLocal(2002, 9, 5, 12, 0, 0);
    // 12:00 UTC plus 12.5 hours is 00:30 on the next day, so the date has to move along with the
    // time.
    EXPECT_EQ(clockButtonTexts(now(), 12.5, true), (ClockButtonTexts{"02.09.06", "00:30:00", false}));
}

TEST_F(ProgramClockTest, ButtonTextsAreInvertedAwayFromRealTime) {
    set(1.0, now());  // same texts, but no longer real time
    EXPECT_TRUE(clockButtonTexts(now(), 0.0, clock.isRealtime()).inverted);
    set(1.0, 0.0);
    EXPECT_FALSE(clockButtonTexts(now(), 0.0, clock.isRealtime()).inverted);
}

}  // namespace
}  // namespace orbilo
