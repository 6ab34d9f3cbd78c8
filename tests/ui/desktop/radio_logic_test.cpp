// The radio and rotator view's logic without daemons: the transmitter
// choice per satellite, tuning across a transponder's passband, the typed
// addresses, and the texts of the link states and of program time.
#include "ui/desktop/radio_logic.h"

#include <gtest/gtest.h>

#include "engine/constants.h"
#include "engine/two_line_elements.h"
#include "support/omm_fixtures.h"

namespace orbilo {
namespace {

// Julian days turn over at noon, so the fraction 9.5/24 counts from 12:00 UTC and lands at 21:30
// in the evening.
constexpr JulianDate kEvening = 2461355.0 + 9.5 / 24.0;  // 2026-11-10 21:34 UTC: the ISS is up over Greenwich

// With only the lower downlink edge filled in, this is a single-frequency transmitter without
// passband or uplink. The uuid doubles as the description, and alive and status are set together
// so that the two agree.
Transmitter transmitter(const char* uuid, int norad, double downHz, bool active = true) {
    Transmitter t;
    t.uuid = uuid;
    t.noradId = norad;
    t.description = uuid;
    t.downlinkLowHz = downHz;
    t.mode = "FM";
    t.alive = active;
    t.status = active ? "active" : "inactive";
    return t;
}

// An inverting linear transponder: 145.900-146.000 MHz up, 435.800-435.900 MHz down.
Transmitter linear() {
    Transmitter t = transmitter("linear", 25544, 435.80e6);
    t.downlinkHighHz = 435.90e6;
    t.uplinkLowHz = 145.90e6;
    t.uplinkHighHz = 146.00e6;
    // Inverting pairs the bottom of the downlink with the top of the uplink: 435.80 MHz down
    // belongs to 146.00 MHz up, and 435.90 down to 145.90 up.
    t.invert = true;
    t.mode = "USB";
    return t;
}

// Another number changes only which transmitters match: the orbit and the name stay those of the
// ISS. realTime keeps its default, under which the logic gives no warning and may command.
RadioInputs issOverGreenwich(int32_t norad = 25544) {
    RadioInputs in;
    in.now = kEvening;
    in.noradId = norad;
    in.satelliteName = "ISS (ZARYA)";
    EXPECT_TRUE(parseTwoLineElements(in.elements, test::issForms().line1, test::issForms().line2));
    // The parsed lines carry 25544, so the elements are renumbered to agree with in.noradId.
    in.elements.noradId = norad;
    in.place = {51.4778 * kDegree, -0.0014 * kDegree, 0.047};
    return in;
}

class RadioLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The inactive beacon goes in first, so a list that merely kept the order of entry would
        // fail the test of the choices. "other" belongs to a second satellite and must stay out of
        // the ISS's list. put() returns an empty string when it accepts a transmitter.
        for (const Transmitter& t : {transmitter("beacon", 25544, 145.80e6, false), transmitter("repeater", 25544, 437.80e6),
                                     linear(), transmitter("other", 27607, 436.795e6)})
            ASSERT_EQ(logic.transmitters().put(t), "");
        logic.transmittersChanged();
        // The choices depend on the current satellite, which the logic learns from the inputs of a
        // tick.
        logic.tick(issOverGreenwich());
    }

    std::vector<std::string> choiceUuids() const {
        std::vector<std::string> uuids;
        for (const Transmitter& t : logic.choices()) uuids.push_back(t.uuid);
        return uuids;
    }

    RadioLogic logic{StationSettings{}};
};

TEST_F(RadioLogicTest, TheCurrentSatellitesTransmittersActiveFirstWithTheChoiceRememberedPerSatellite) {
    EXPECT_EQ(choiceUuids(), (std::vector<std::string>{"repeater", "linear", "beacon"}));
    EXPECT_EQ(logic.chosenTransmitter()->uuid, "repeater");  // the first active one until one is chosen
    EXPECT_EQ(logic.tuning().downlinkHz, 437.80e6);
    // The index counts in choices() as sorted, not in the order of entry: 1 is "linear" here,
    // where entry order would give "repeater".
    logic.choose(1);
    EXPECT_EQ(logic.choiceBySatellite(), (std::map<int32_t, std::string>{{25544, "linear"}}));

    logic.tick(issOverGreenwich(27607));
    EXPECT_EQ(choiceUuids(), (std::vector<std::string>{"other"}));
    logic.tick(issOverGreenwich(40000));  // a satellite without transmitters
    EXPECT_TRUE(logic.choices().empty());
    EXPECT_EQ(logic.chosenTransmitter(), nullptr);
    EXPECT_FALSE(logic.tuning().downlinkHz);
    EXPECT_EQ(logic.scene().heading, "ISS (ZARYA) \u00b7 no transmitter");
    EXPECT_TRUE(logic.scene().frequencies.empty());
    // Back at the ISS the choice comes from the remembered uuid; the default would be "repeater"
    // again.
    logic.tick(issOverGreenwich());
    EXPECT_EQ(logic.chosenTransmitter()->uuid, "linear");

    // As the settings file hands them back.
    RadioLogic again{StationSettings{}};
    // Transmitters and choices are both handed over before the first tick, which then has all it
    // needs to find the remembered one.
    again.transmitters() = logic.transmitters();
    again.setChoiceBySatellite(logic.choiceBySatellite());
    again.tick(issOverGreenwich());
    EXPECT_EQ(again.chosenTransmitter()->uuid, "linear");
}

TEST_F(RadioLogicTest, TuningAcrossAnInvertingPassbandTakesTheUplinkTheOtherWay) {
    EXPECT_FALSE(logic.passbandPosition());  // the FM repeater has no passband
    logic.choose(1);
    EXPECT_DOUBLE_EQ(*logic.passbandPosition(), 0.5);
    // A quarter of the 100 kHz passband is 25 kHz: up from 435.80 to 435.825 MHz on the downlink,
    // and down from 146.00 to 145.975 MHz on the uplink.
    logic.setPassbandPosition(0.25);
    EXPECT_EQ(logic.tuning().downlinkHz, 435.825e6);
    EXPECT_NEAR(*logic.tuning().uplinkHz, 145.975e6, 0.5);
    const RadioPanelScene scene = logic.scene();
    ASSERT_TRUE(scene.passband);
    EXPECT_DOUBLE_EQ(scene.passband->position, 0.25);
    EXPECT_TRUE(scene.passband->inverting);
    ASSERT_EQ(scene.frequencies.size(), 2u);
    EXPECT_EQ(scene.frequencies[0].satellite, "435.825 000 MHz");
    EXPECT_EQ(scene.frequencies[1].satellite, "145.975 000 MHz");
    // The ground frequencies include the Doppler shift, about 11 kHz at most at 435.8 MHz for so
    // low an orbit, so only the leading digits are certain. rfind() with position 0 matches at the
    // start of the text alone.
    EXPECT_EQ(scene.frequencies[0].ground.rfind("hear 435.8", 0), 0u) << scene.frequencies[0].ground;
    EXPECT_EQ(scene.frequencies[1].ground.rfind("send 145.9", 0), 0u) << scene.frequencies[1].ground;

    // The list changed elsewhere, this transmitter not: the centre stays where it was tuned.
    ASSERT_EQ(logic.transmitters().put(transmitter("new", 25544, 437.0e6)), "");
    logic.transmittersChanged();
    EXPECT_EQ(logic.tuning().downlinkHz, 435.825e6);
    // This transmitter edited: tuned from its middle again.
    Transmitter edited = linear();
    // The new middle is (435.80 + 435.95) / 2 = 435.875 MHz. Keeping the frequency would give
    // 435.825 and keeping the position of 0.25 would give 435.8375, so the expected value tells
    // the three apart.
    edited.downlinkHighHz = 435.95e6;
    ASSERT_EQ(logic.transmitters().put(edited), "");
    logic.transmittersChanged();
    EXPECT_EQ(logic.tuning().downlinkHz, 435.875e6);
}

TEST_F(RadioLogicTest, ATypedAddressThatIsNoneIsRefusedAndTheOldOneKept) {
    EXPECT_EQ(logic.setAddress(Device::Radio, "shack pc:4532"),
              "The radio daemon's address is not HOST:PORT (such as localhost:4532).");
    // Here the host is fine but the port is above 65535, the highest there is.
    EXPECT_EQ(logic.setAddress(Device::Rotator, "mast:70000"),
              "The rotator daemon's address is not HOST:PORT (such as localhost:4533).");
    EXPECT_EQ(logic.settings().rigAddress, "localhost:4532");
    // nullopt means accepted. The setting keeps the text as typed; the port is filled in for the
    // address that the status reports.
    EXPECT_EQ(logic.setAddress(Device::Rotator, "mast"), std::nullopt);
    EXPECT_EQ(logic.settings().rotAddress, "mast");
    EXPECT_EQ(logic.status(Device::Rotator).address, "mast:4533");  // the default port
}

TEST(DeviceStatusText, SaysWhatTheLinkDoes) {
    struct Case {
        DeviceStatus status;
        const char* text;
    };
    // The last two numbers of a status are the seconds to the next attempt and the held flag. With
    // 0 seconds the text drops the countdown and says just "reconnecting".
    const Case cases[] = {
        {{LinkState::NotEngaged, "localhost:4532", "", 0, false}, "not engaged"},
        {{LinkState::Connecting, "localhost:4532", "", 0, false}, "connecting to localhost:4532"},
        {{LinkState::Connected, "[::1]:4533", "", 0, false}, "connected to [::1]:4533"},
        {{LinkState::Connected, "localhost:4532", "", 0, true},
         "connected to localhost:4532 (held: program time is not real time)"},
        {{LinkState::Failed, "localhost:4532", "Connection refused", 4, false},
         "failed: localhost:4532: Connection refused; reconnecting in 4 s"},
        {{LinkState::Failed, "localhost:4532", "no answer within the time-out", 0, false},
         "failed: localhost:4532: no answer within the time-out; reconnecting"},
    };
    for (const Case& c : cases) EXPECT_EQ(deviceStatusText(c.status), c.text);
}

TEST_F(RadioLogicTest, ProgramTimeThatIsNotRealTimeIsSaidAndHoldsTheDevices) {
    EXPECT_EQ(logic.scene().warning, "");
    EXPECT_TRUE(logic.commanding());
    struct Case {
        double rate;
        bool follow;
        const char* warning;
    };
    // The rate picks the words in brackets: 0 is stopped, 1 is a clock at normal speed but set to
    // another time, and 10 is shown as a factor.
    const Case cases[] = {
        {0.0, false, "Program time is not real time (stopped): nothing is sent until \"Follow program time\" is ticked."},
        {1.0, false, "Program time is not real time (set): nothing is sent until \"Follow program time\" is ticked."},
        {10.0, true, "Program time is not real time (running at 10\u00d7): the radio and the rotator follow it, as confirmed."},
    };
    for (const Case& c : cases) {
        RadioInputs in = issOverGreenwich();
        in.realTime = false;
        in.rate = c.rate;
        // A tick in real time ends the confirmation, so it is given after the one in SetUp and
        // before a tick that is not in real time.
        logic.setFollowProgramTime(c.follow);
        logic.tick(in);
        EXPECT_EQ(logic.scene().warning, c.warning);
        EXPECT_EQ(logic.commanding(), c.follow);
    }
}

// The fixture is not used because its SetUp already supplies a satellite; these inputs hold
// nothing but a time.
TEST(RadioLogicWithoutSatellite, ShowsNothingToTune) {
    RadioLogic logic{StationSettings{}};
    RadioInputs in;
    in.now = kEvening;
    logic.tick(in);
    const RadioPanelScene scene = logic.scene();
    EXPECT_EQ(scene.heading, "No current satellite");
    EXPECT_TRUE(scene.frequencies.empty());
    EXPECT_TRUE(scene.lookText.empty());
    EXPECT_FALSE(scene.dial.satellite);
}

}  // namespace
}  // namespace orbilo
