// The radio and rotator view's logic against hamlib's real dummy radio and
// rotator, with program time running fast: what the view shows is what was
// sent and what the devices read back; engaging, disengaging and holding
// while program time is not real time; a daemon that dies and comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/constants.h"
#include "engine/doppler.h"
#include "engine/two_line_elements.h"
#include "support/hamlib_daemon.h"
#include "support/omm_fixtures.h"
#include "support/transmitter_fixtures.h"
#include "tracking/daemon_number.h"
#include "ui/desktop/radio_logic.h"

namespace orbilo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSecond = 1.0 / 86400.0;
constexpr LinkTimeouts kQuick{500, 1000, 200, 1600};
// From 40° N 0° E the ISS crosses north at 13.8° on 2026-11-10, 23:07:52 to 23:17:43 UTC.
constexpr GeoPoint kPlace{40.0 * kDegree, 0.0, 0.0};
const JulianDate kRise = 2461355.0 + (11 * 3600 + 7 * 60 + 52) / 86400.0;
const JulianDate kSet = 2461355.0 + (11 * 3600 + 17 * 60 + 43) / 86400.0;

ElementSet issElements() {
    ElementSet e;
    EXPECT_TRUE(parseTwoLineElements(e, test::issForms().line1, test::issForms().line2));
    return e;
}

// Program time from a start at a rate, as the window's clock runs it.
class FastTime {
public:
    FastTime(JulianDate start, double rate) : start_(start), rate_(rate), wall_(Clock::now()) {}
    JulianDate now() const { return start_ + std::chrono::duration<double>(Clock::now() - wall_).count() * rate_ * kSecond; }
    RadioInputs inputs(bool realTime = false) const {
        RadioInputs in;
        in.now = now();
        in.realTime = realTime;
        in.rate = rate_;
        in.noradId = 25544;
        in.satelliteName = "ISS (ZARYA)";
        in.elements = elements_;
        in.place = kPlace;
        return in;
    }

private:
    JulianDate start_;
    double rate_;
    Clock::time_point wall_;
    ElementSet elements_ = issElements();
};

class RadioLogicDaemons : public test::DummyStation {
protected:
    void SetUp() override {
        test::DummyStation::SetUp();
        if (IsSkipped()) return;
        settings.rigAddress = rigDaemon.address();
        settings.rotAddress = rotDaemon.address();
    }

    std::unique_ptr<RadioLogic> makeLogic() {
        auto logic = std::make_unique<RadioLogic>(settings, kQuick);
        EXPECT_EQ(logic->transmitters().put(test::issFmRepeater()), "");
        logic->transmittersChanged();
        return logic;
    }

    // Ticks as the window does (faster, to keep up with program time) until
    // done() says so or the wall-clock limit passes; false on the limit.
    static bool tickUntil(RadioLogic& logic, const FastTime& time, double wallSeconds,
                          const std::function<bool()>& done, bool realTime = false) {
        const auto end = Clock::now() + std::chrono::duration<double>(wallSeconds);
        while (Clock::now() < end) {
            logic.tick(time.inputs(realTime));
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static double radioHz(const test::HamlibDaemon& daemon, const char* command, const char* key) {
        return parseDaemonNumber(test::answerValue(daemon.ask(command), key)).value_or(-1.0);
    }

    StationSettings settings;
};

TEST_F(RadioLogicDaemons, APassAsShownIsWhatWasSentAndReadBackAndSurvivesADaemonRestart) {
    auto logic = makeLogic();
    const FastTime time(kRise - 130 * kSecond, 40.0);
    logic->tick(time.inputs());
    logic->setFollowProgramTime(true);
    logic->engage(Device::Radio, true);
    logic->engage(Device::Rotator, true);
    SatPropagator iss(issElements());

    int frequencies = 0, readBack = 0, positions = 0, acrossNorth = 0;
    JulianDate lastSent = 0.0, lastCommanded = 0.0;
    std::optional<RotatorPosition> lastTracked;
    bool sawFailure = false, sawReconnecting = false, sawConnectedAgain = false, killed = false, restarted = false;
    const auto check = [&] {
        const RadioShown& radio = logic->radio();
        if (radio.sentAt && *radio.sentAt != lastSent && radio.sentDownlinkHz) {
            lastSent = *radio.sentAt;
            // Each frequency is the formula's at the moment it was worked out for.
            const auto look = skyLookAt(iss, kPlace, *radio.sentAt);
            EXPECT_NEAR(*radio.sentDownlinkHz, dopplerReceiveHz(437.8e6, look->rangeRateKms), 1.0);
            if (radio.sentUplinkHz) {
                EXPECT_NEAR(*radio.sentUplinkHz, dopplerTransmitHz(145.99e6, look->rangeRateKms), 1.0);
            }
            // ... and what the radio read back after it (unless the daemon was
            // killed between the two).
            if (radio.radioDownlinkHz && radio.radioUplinkHz) {
                EXPECT_EQ(radio.radioDownlinkHz, radio.sentDownlinkHz);
                if (radio.sentUplinkHz) {
                    EXPECT_EQ(radio.radioUplinkHz, radio.sentUplinkHz);
                }
                ++readBack;
            }
            EXPECT_EQ(radio.answer, "ok");
            ++frequencies;
        }
        const RotatorShown& rot = logic->rotator();
        const auto look = rot.commanded ? skyLookAt(iss, kPlace, rot.commandedAt) : std::nullopt;
        // Above the horizon the rotator follows (before the rise it waits at the start).
        if (rot.commanded && rot.commandedAt != lastCommanded && look->elDeg >= 0.0) {
            lastCommanded = rot.commandedAt;
            EXPECT_LE(std::fabs(std::remainder(rot.commanded->azDeg - look->azDeg, 360.0)), 1.0 + 1e-6);
            EXPECT_LE(std::fabs(rot.commanded->elDeg - look->elDeg), 1.0 + 1e-6);
            // Across north the short way: on past 360° within the dummy's -180..450.
            if (lastTracked && !killed) {
                EXPECT_LT(std::fabs(rot.commanded->azDeg - lastTracked->azDeg), 30.0);
            }
            if (rot.commanded->azDeg > 360.0) ++acrossNorth;
            lastTracked = rot.commanded;
            ++positions;
        }
        const JulianDate now = time.now();
        // Both daemons die a minute into the pass and come back 40 s later.
        if (!killed && now > kRise + 60 * kSecond) {
            rigDaemon.kill();
            rotDaemon.kill();
            killed = true;
        }
        if (killed && !restarted) {
            const DeviceStatus s = logic->status(Device::Radio);
            if (s.state == LinkState::Failed) {
                sawFailure = true;
                const std::string text = deviceStatusText(s);
                if (text.find("reconnecting in ") != std::string::npos) sawReconnecting = true;
            }
            if (now > kRise + 100 * kSecond) {
                EXPECT_TRUE(rigDaemon.start());
                EXPECT_TRUE(rotDaemon.start());
                restarted = true;
            }
        }
        if (restarted && logic->status(Device::Radio).state == LinkState::Connected &&
            logic->status(Device::Rotator).state == LinkState::Connected)
            sawConnectedAgain = true;
        return now > kSet + 20 * kSecond && rot.phase == RotatorPhase::Parked;
    };
    ASSERT_TRUE(tickUntil(*logic, time, 40.0, check)) << "the rotator did not park after the set";
    logic->waitForSteps();

    EXPECT_GT(frequencies, 15);
    EXPECT_GT(readBack, frequencies - 3);
    EXPECT_GT(positions, 15);
    EXPECT_GT(acrossNorth, 0);
    EXPECT_TRUE(sawFailure);
    EXPECT_TRUE(sawReconnecting);
    EXPECT_TRUE(sawConnectedAgain);
    // The restarted radio was set up again, and holds what the view shows.
    EXPECT_EQ(test::answerValue(rigDaemon.ask("c"), "CTCSS Tone"), "670");
    EXPECT_EQ(test::answerValue(rigDaemon.ask("m"), "Mode"), "FM");
    EXPECT_EQ(radioHz(rigDaemon, "f", "Frequency"), logic->radio().radioDownlinkHz.value_or(0.0));
    EXPECT_EQ(radioHz(rigDaemon, "i", "TX Frequency"), logic->radio().radioUplinkHz.value_or(0.0));
    // The limits came from the daemon.
    EXPECT_TRUE(logic->rotator().limitsFromDaemon);
    EXPECT_EQ(logic->rotator().limits, (RotatorLimits{-180, 450, 0, 90}));
}

TEST_F(RadioLogicDaemons, EngagedDevicesAreHeldWhileProgramTimeIsNotRealTimeUntilConfirmed) {
    auto logic = makeLogic();
    const FastTime time(kRise + 120 * kSecond, 1.0);
    const double before = radioHz(rigDaemon, "f", "Frequency");
    logic->engage(Device::Radio, true);
    logic->engage(Device::Rotator, true);
    // Connected, but nothing sent.
    ASSERT_TRUE(tickUntil(*logic, time, 5.0, [&] {
        return logic->status(Device::Radio).state == LinkState::Connected &&
               logic->status(Device::Rotator).state == LinkState::Connected;
    }));
    EXPECT_TRUE(logic->status(Device::Radio).held);
    EXPECT_NE(deviceStatusText(logic->status(Device::Radio)).find("held"), std::string::npos);
    EXPECT_NE(logic->scene().warning.find("nothing is sent"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    logic->tick(time.inputs());
    logic->waitForSteps();
    EXPECT_EQ(radioHz(rigDaemon, "f", "Frequency"), before);
    EXPECT_FALSE(logic->radio().sentAt);
    EXPECT_FALSE(logic->rotator().commanded);

    // Confirmed: the devices follow program time.
    logic->setFollowProgramTime(true);
    ASSERT_TRUE(tickUntil(*logic, time, 5.0, [&] { return logic->radio().sentAt && logic->rotator().commanded; }));
    EXPECT_FALSE(logic->status(Device::Radio).held);
    EXPECT_EQ(radioHz(rigDaemon, "f", "Frequency"), *logic->radio().sentDownlinkHz);

    // Back in real time the confirmation ends: the next rehearsal asks again.
    logic->tick(time.inputs(true));
    EXPECT_FALSE(logic->followProgramTime());
    logic->tick(time.inputs(false));
    EXPECT_TRUE(logic->status(Device::Radio).held);
}

TEST_F(RadioLogicDaemons, DisengagedDevicesAreLeftAlone) {
    auto logic = makeLogic();
    const FastTime time(kRise + 120 * kSecond, 20.0);
    logic->setFollowProgramTime(true);
    logic->engage(Device::Radio, true);
    ASSERT_TRUE(tickUntil(*logic, time, 5.0, [&] { return logic->radio().sentAt.has_value(); }));
    logic->engage(Device::Radio, false);
    EXPECT_EQ(logic->status(Device::Radio).state, LinkState::NotEngaged);
    EXPECT_EQ(deviceStatusText(logic->status(Device::Radio)), "not engaged");
    logic->waitForSteps();
    const double left = radioHz(rigDaemon, "f", "Frequency");
    // Program time runs on (20 s of it): the radio keeps what it had.
    tickUntil(*logic, time, 1.0, [] { return false; });
    EXPECT_EQ(radioHz(rigDaemon, "f", "Frequency"), left);
    EXPECT_FALSE(logic->scene().frequencies.at(0).ground.empty());  // still worked out for the view
    EXPECT_TRUE(logic->scene().frequencies.at(0).radio.empty());
}

TEST_F(RadioLogicDaemons, ADaemonNotYetRunningIsShownFailingAndThenConnected) {
    rigDaemon.kill();
    auto logic = makeLogic();
    const FastTime time(kRise + 120 * kSecond, 1.0);
    logic->setFollowProgramTime(true);
    logic->engage(Device::Radio, true);
    ASSERT_TRUE(tickUntil(*logic, time, 5.0, [&] { return logic->status(Device::Radio).state == LinkState::Failed; }));
    const DeviceStatus failed = logic->status(Device::Radio);
    EXPECT_FALSE(failed.problem.empty());
    EXPECT_EQ(deviceStatusText(failed).rfind("failed: " + rigDaemon.address() + ": ", 0), 0u) << deviceStatusText(failed);
    ASSERT_TRUE(rigDaemon.start());
    ASSERT_TRUE(tickUntil(*logic, time, 8.0, [&] { return logic->status(Device::Radio).state == LinkState::Connected; }));
    ASSERT_TRUE(tickUntil(*logic, time, 5.0, [&] { return logic->radio().sentAt.has_value(); }));
}

TEST_F(RadioLogicDaemons, WithoutACurrentSatelliteTheDevicesAreConnectedAndSentNothing) {
    auto logic = makeLogic();
    logic->engage(Device::Radio, true);
    logic->engage(Device::Rotator, true);
    RadioInputs none;
    none.now = kRise;
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end && !(logic->status(Device::Radio).state == LinkState::Connected &&
                                   logic->status(Device::Rotator).state == LinkState::Connected)) {
        logic->tick(none);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(logic->status(Device::Radio).state, LinkState::Connected);
    EXPECT_EQ(logic->status(Device::Rotator).state, LinkState::Connected);
    logic->waitForSteps();
    EXPECT_FALSE(logic->radio().sentAt);
    EXPECT_FALSE(logic->rotator().commanded);
    EXPECT_TRUE(logic->rotator().position);  // read all the same
}

}  // namespace
}  // namespace orbilo
