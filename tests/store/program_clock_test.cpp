#include "store/program_clock.h"

#include <gtest/gtest.h>

#include "store/app_state.h"
#include "support/fake_system_services.h"
#include "support/test_app_state.h"

namespace orbilo {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

class ProgramClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        system.setLocal(2002, 9, 5, 12, 0, 0);
        state.prefs.sysTzMode = 2;   // the device clock runs at UTC
        state.prefs.dispTzMode = 2;  // and times are shown in UTC
    }
    JulianDate deviceUtc() const { return deviceNow(0.0); }

    test::FakeSystemServices system;
    test::TestAppState state;
    ProgramClock& clock = state.clock;
};

TEST_F(ProgramClockTest, RealTimeIsTheDeviceClockConvertedByTheClockZone) {
    state.prefs.sysTzMode = 0;
    state.observer.deviceTzOffset = 2.0;
    EXPECT_TRUE(clock.isRealtime());
    EXPECT_NEAR(clock.now(), julianFromCalendar(5.0 + 10.0 / 24.0, 9, 2002), 1e-9);
    system.advanceSeconds(90);
    EXPECT_NEAR(clock.now(), julianFromCalendar(5.0 + 10.0 / 24.0, 9, 2002) + 90 * kSecond, 1e-9);
}

TEST_F(ProgramClockTest, SetClockRunsAtItsRateFromTheChosenTime) {
    const JulianDate t = julianFromCalendar(20.25, 8, 2002);
    struct Case {
        double rate;
        double secondsAfter10;  // program seconds passed after 10 device seconds
    };
    for (const Case& c : {Case{0.0, 0.0}, Case{-60.0, -600.0}, Case{1.0, 10.0}, Case{30.0, 300.0}}) {
        clock.set(c.rate, t);
        EXPECT_FALSE(clock.isRealtime()) << c.rate;
        EXPECT_EQ(clock.now(), t) << c.rate;
        system.advanceSeconds(10);
        EXPECT_NEAR(clock.now(), t + c.secondsAfter10 * kSecond, 1e-7) << c.rate;
    }
    clock.set(0.0, t);
    system.advanceSeconds(86400 * 3);
    EXPECT_EQ(clock.now(), t);  // frozen, exactly

    clock.set(1.0, 0.0);
    EXPECT_TRUE(clock.isRealtime());
    EXPECT_EQ(clock.now(), deviceUtc());
}

TEST_F(ProgramClockTest, SettingReadsBackAtOnceWhateverTheZones) {
    state.prefs.sysTzMode = 3;
    state.prefs.sysTzOffset = 5.0;
    state.prefs.dispTzMode = 1;
    state.observer.location.tzOffset = -8.0;
    const JulianDate t = julianFromCalendar(1.5, 1, 2003);
    clock.set(2.0, t);
    EXPECT_EQ(clock.now(), t);
}

TEST_F(ProgramClockTest, ClockZoneIsResolvedOnEveryReading) {
    const JulianDate utc = clock.now();
    state.prefs.sysTzMode = 3;
    state.prefs.sysTzOffset = 3.0;
    EXPECT_NEAR(clock.now(), utc - 3.0 / 24.0, 1e-9);
}

TEST(ZoneResolution, ModesPickTheirOffset) {
    test::TestAppState state;
    state.observer.deviceTzOffset = 1.5;
    state.observer.location.tzOffset = -5.0;
    state.prefs.sysTzOffset = 3.5;
    state.prefs.dispTzOffset = -2.0;
    struct Case {
        int32_t mode;
        double clockZone, displayZone;
    };
    for (const Case& c : {Case{0, 1.5, 1.5}, Case{1, -5.0, -5.0}, Case{2, 0.0, 0.0}, Case{3, 3.5, -2.0},
                          Case{4, -5.0, -5.0}, Case{-1, -5.0, -5.0}}) {
        state.prefs.sysTzMode = c.mode;
        state.prefs.dispTzMode = c.mode;
        EXPECT_EQ(clockZoneHours(), c.clockZone) << c.mode;
        EXPECT_EQ(displayZoneHours(), c.displayZone) << c.mode;
    }
}

TEST_F(ProgramClockTest, ButtonTextsRedrawOnlyWhenTheyChange) {
    system.setLocal(2002, 9, 5, 23, 59, 58);
    ClockButtonTexts shown = clock.updateButtonTexts(false);
    EXPECT_TRUE(shown.redraw);  // nothing shown yet
    EXPECT_EQ(shown.dateText, "02.09.05");
    EXPECT_EQ(shown.timeText, "23:59:58");
    EXPECT_FALSE(shown.inverted);
    EXPECT_EQ(clock.lastTimeText, "23:59:58");
    EXPECT_EQ(clock.lastDateText, "02.09.05");

    EXPECT_FALSE(clock.updateButtonTexts(false).redraw);
    EXPECT_TRUE(clock.updateButtonTexts(true).redraw);  // a page being shown

    system.advanceSeconds(1);
    EXPECT_TRUE(clock.updateButtonTexts(false).redraw);
    system.advanceSeconds(1);
    shown = clock.updateButtonTexts(false);
    EXPECT_TRUE(shown.redraw);
    EXPECT_EQ(shown.dateText, "02.09.06");
    EXPECT_EQ(shown.timeText, "00:00:00");
}

TEST_F(ProgramClockTest, ButtonTextsAreInvertedAwayFromRealTime) {
    clock.updateButtonTexts(true);
    clock.set(1.0, clock.now());  // same texts, but no longer real time
    ClockButtonTexts shown = clock.updateButtonTexts(false);
    EXPECT_TRUE(shown.redraw);
    EXPECT_TRUE(shown.inverted);
    EXPECT_EQ(clock.lastRealtime, 0);
    EXPECT_FALSE(clock.updateButtonTexts(false).redraw);

    clock.set(0.0, clock.now());
    system.advanceSeconds(5);
    EXPECT_FALSE(clock.updateButtonTexts(false).redraw);  // frozen

    clock.set(1.0, 0.0);
    shown = clock.updateButtonTexts(false);
    EXPECT_TRUE(shown.redraw);
    EXPECT_FALSE(shown.inverted);
    EXPECT_EQ(clock.lastRealtime, 1);
}

TEST_F(ProgramClockTest, ButtonTextsUseTheDisplayZone) {
    state.prefs.dispTzMode = 3;
    state.prefs.dispTzOffset = 12.5;
    const ClockButtonTexts shown = clock.updateButtonTexts(true);
    EXPECT_EQ(shown.dateText, "02.09.06");
    EXPECT_EQ(shown.timeText, "00:30:00");
}

}  // namespace
}  // namespace orbilo
