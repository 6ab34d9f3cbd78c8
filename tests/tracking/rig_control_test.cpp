/*
 * Checks the path from a transmitter to the frequencies a radio is sent. tuningFor turns the
 * transmitter into centre frequencies on the satellite's side, and RigControl::step shifts them
 * for Doppler at a given time and range rate. The caller reports with accepted what the radio
 * took, and later steps are measured against that. readBack and retune move the centres instead,
 * the first from the radio's knob and the second from the user's choice.
 */
#include "tracking/rig_control.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orbilo {
namespace {

constexpr JulianDate kT0 = 2461355.0;
// Julian dates count days, so a second is a fraction of one.
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kC = kSpeedOfLightKms;

Transmitter linear() {
    Transmitter t;
    t.uuid = "lin";
    t.noradId = 24278;
    t.uplinkLowHz = 145.90e6;
    t.uplinkHighHz = 146.00e6;
    t.downlinkLowHz = 435.80e6;
    t.downlinkHighHz = 435.90e6;
    t.invert = true;
    return t;
}

TEST(RigTuning, FromATransmitter) {
    // With no frequency chosen, the tuning starts in the middle of the passband.
    const RigTuning middle = tuningFor(linear());
    EXPECT_DOUBLE_EQ(*middle.downlinkHz, 435.85e6);
    EXPECT_DOUBLE_EQ(*middle.uplinkHz, 145.95e6);
    ASSERT_TRUE(middle.transponder);
    const RigTuning chosen = tuningFor(linear(), 435.81e6);
    EXPECT_DOUBLE_EQ(*chosen.uplinkHz, 145.99e6);  // inverting: the low edge comes out at the top

    // Without high edges there is no passband: the low edges are the frequencies themselves, and
    // the tuning is no transponder.
    Transmitter fm;
    fm.downlinkLowHz = 437.80e6;
    fm.uplinkLowHz = 145.99e6;
    fm.ctcssHz = 67.0;
    const RigTuning repeater = tuningFor(fm);
    EXPECT_EQ(repeater.downlinkHz, 437.80e6);
    EXPECT_EQ(repeater.uplinkHz, 145.99e6);
    EXPECT_EQ(repeater.ctcssHz, 67.0);
    EXPECT_FALSE(repeater.transponder);
}

TEST(RigControl, SendsTheFormulaAtEachIntervalWhenItMovedMoreThanTheTolerance) {
    RigControl rig(tuningFor(linear()), RigSettings{});
    ASSERT_TRUE(rig.due(kT0));
    // A negative range rate means approaching. At 5 km/s the downlink arrives about 7269 Hz high,
    // so the radio listens higher, while the uplink is sent about 2434 Hz low to reach the
    // satellite on its centre. Both are rounded to whole hertz.
    RigStep s = rig.step(kT0, -5.0);
    EXPECT_TRUE(s.setup);
    ASSERT_TRUE(s.downlinkHz && s.uplinkHz);
    EXPECT_EQ(*s.downlinkHz, std::round(435.85e6 * (1 + 5.0 / kC)));
    EXPECT_EQ(*s.uplinkHz, std::round(145.95e6 / (1 + 5.0 / kC)));
    rig.accepted(true, s.downlinkHz, s.uplinkHz);

    EXPECT_FALSE(rig.due(kT0 + 0.5 * kSecond));
    ASSERT_TRUE(rig.due(kT0 + kSecond));
    // 435.85 MHz moves 1.45 Hz per metre a second: 5 m/s is under the 10 Hz
    // tolerance on both sides, 10 m/s over it on the downlink only.
    s = rig.step(kT0 + kSecond, -5.0 + 0.005);
    EXPECT_FALSE(s.setup);
    EXPECT_FALSE(s.downlinkHz);
    EXPECT_FALSE(s.uplinkHz);
    // Nothing was sent at the step before, so the change still counts from the first, accepted
    // frequencies: about 14.5 Hz on the downlink and 4.9 Hz on the uplink.
    s = rig.step(kT0 + 2 * kSecond, -5.0 + 0.010);
    ASSERT_TRUE(s.downlinkHz);
    EXPECT_EQ(*s.downlinkHz, std::round(435.85e6 * (1 + 4.990 / kC)));
    EXPECT_FALSE(s.uplinkHz);
}

TEST(RigControl, AFailedSendIsTriedAgainAndAReconnectionResendsEverything) {
    RigControl rig(tuningFor(linear()), RigSettings{});
    RigStep s = rig.step(kT0, 0.0);
    rig.accepted(false, std::nullopt, std::nullopt);  // the radio took nothing
    // The range rate has not changed, so only the refusal can make this step repeat the setup and
    // both frequencies.
    s = rig.step(kT0 + kSecond, 0.0);
    EXPECT_TRUE(s.setup);
    EXPECT_TRUE(s.downlinkHz && s.uplinkHz);
    rig.accepted(true, s.downlinkHz, s.uplinkHz);
    EXPECT_FALSE(rig.step(kT0 + 2 * kSecond, 0.0).downlinkHz);
    // After this the accepted frequencies no longer hold back a send, even with no Doppler change
    // at all.
    rig.resend();
    s = rig.step(kT0 + 3 * kSecond, 0.0);
    EXPECT_TRUE(s.setup);
    EXPECT_TRUE(s.downlinkHz && s.uplinkHz);
}

TEST(RigControl, NeverSendsOutsideTheLimits) {
    RigSettings settings;
    // Each side may use either range. At zero range rate the centres are sent as they are, so
    // 435.85 MHz passes, and the blocked uplink does not hold the downlink back.
    settings.limits = {{435.0e6, 436.0e6}, {144.0e6, 145.92e6}};
    RigControl rig(tuningFor(linear()), settings);
    const RigStep s = rig.step(kT0, 0.0);
    EXPECT_TRUE(s.downlinkHz);
    EXPECT_FALSE(s.uplinkHz);  // 145.95 MHz lies outside both ranges
    EXPECT_EQ(s.blocked, "uplink outside the limits");
}

// The knob's frequency is taken back to the satellite's side by undoing the Doppler shift, and the
// other side follows through the inversion. In the first case 435.830 MHz heard at 3 km/s receding
// is about 435.83436 MHz at the satellite, which puts the uplink at about 145.96564 MHz.
TEST(RigControl, TheKnobTurnedByTheUserBecomesTheNewCentre) {
    struct Case {
        const char* name;
        bool turnDownlink;
        double knobHz;         // the radio's frequency read back
        double downCentreHz;   // the satellite side afterwards
        double upCentreHz;
    } const cases[] = {
        // Heard at 435.830 MHz while the satellite recedes at 3 km/s.
        {"downlink", true, 435.830e6, 435.830e6 / (1 - 3.0 / kC), 145.90e6 + (435.90e6 - 435.830e6 / (1 - 3.0 / kC))},
        // Turned past the passband's top: held at the edge.
        {"downlink past the edge", true, 435.95e6, 435.90e6, 145.90e6},
        {"uplink", false, 145.92e6, 435.90e6 - (145.92e6 * (1 - 3.0 / kC) - 145.90e6), 145.92e6 * (1 - 3.0 / kC)},
        {"a few hertz only", true, 0.0, 435.85e6, 145.95e6},
    };
    for (const Case& c : cases) {
        RigControl rig(tuningFor(linear()), RigSettings{});
        const RigStep first = rig.step(kT0, 3.0);
        rig.accepted(true, first.downlinkHz, first.uplinkHz);
        // A knob value of 0 stands for 4 Hz above what was sent. That is under the 10 Hz
        // tolerance, so it must not count as a turn of the knob and the centres stay.
        const double knob = c.knobHz == 0.0 ? *first.downlinkHz + 4 : c.knobHz;
        // The side not turned is read back just as it was sent, so that only one knob appears to
        // have moved.
        if (c.turnDownlink) rig.readBack(knob, first.uplinkHz, 3.0);
        else rig.readBack(first.downlinkHz, knob, 3.0);
        EXPECT_NEAR(*rig.tuning().downlinkHz, c.downCentreHz, 1e-3) << c.name;
        EXPECT_NEAR(*rig.tuning().uplinkHz, c.upCentreHz, 1e-3) << c.name;
    }
}

TEST(RigControl, ANewCentreFromTheUserStaysInThePassbandAndIsSentAtTheNextStep) {
    RigControl rig(tuningFor(linear()), RigSettings{});
    const RigStep first = rig.step(kT0, 0.0);
    rig.accepted(true, first.downlinkHz, first.uplinkHz);
    // retune takes a frequency on the satellite's side. The next step sends it because it lies 40
    // kHz from the accepted one; the setup is not repeated.
    rig.retune(435.81e6);
    EXPECT_EQ(*rig.tuning().downlinkHz, 435.81e6);
    EXPECT_NEAR(*rig.tuning().uplinkHz, 145.99e6, 1e-3);  // inverting
    const RigStep next = rig.step(kT0 + kSecond, 0.0);
    EXPECT_EQ(next.downlinkHz, 435.81e6);
    EXPECT_FALSE(next.setup);
    rig.retune(436.5e6);
    EXPECT_EQ(*rig.tuning().downlinkHz, 435.90e6);  // the passband's top
    EXPECT_NEAR(*rig.tuning().uplinkHz, 145.90e6, 1e-3);
}

TEST(RigTuning, ModesAreTheRadiosOwnForTheListsModes) {
    Transmitter t = linear();
    t.mode = "usb";
    t.uplinkMode = "LSB";
    EXPECT_EQ(tuningFor(t).mode, "USB");
    EXPECT_EQ(tuningFor(t).uplinkMode, "LSB");
    // A mode that is not one of the radio's own falls back to FM.
    t.mode = "GMSK 9k6";
    t.uplinkMode = "";
    EXPECT_EQ(tuningFor(t).mode, "FM");
    EXPECT_EQ(tuningFor(t).uplinkMode, "FM");  // the downlink's when the list names none
}

TEST(RigControl, AnFmRepeaterKeepsItsUplinkWhenTheDownlinkIsTuned) {
    Transmitter fm;
    fm.downlinkLowHz = 437.80e6;
    fm.uplinkLowHz = 145.99e6;
    RigControl rig(tuningFor(fm), RigSettings{});
    const RigStep first = rig.step(kT0, 0.0);
    rig.accepted(true, first.downlinkHz, first.uplinkHz);
    // Without a passband the two sides are not tied together, so the 5 kHz turn moves the downlink
    // alone. The frequency read back also becomes the one the next step compares with.
    rig.readBack(437.805e6, first.uplinkHz, 0.0);
    EXPECT_EQ(*rig.tuning().downlinkHz, 437.805e6);
    EXPECT_EQ(*rig.tuning().uplinkHz, 145.99e6);
    const RigStep next = rig.step(kT0 + kSecond, 0.0);
    EXPECT_FALSE(next.downlinkHz);  // the radio is already there
}

}  // namespace
}  // namespace orbilo
