// A simulated pass through the real dummy radio and rotator of hamlib's
// daemons, with the controllers' program time running as fast as the
// daemons answer.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "engine/constants.h"
#include "passes/pass_record.h"
#include "support/hamlib_daemon.h"
#include "tracking/daemon_steps.h"
#include "tracking/sample_satellites.h"

namespace orbilo {
namespace {

constexpr double kSecond = 1.0 / 86400.0;
constexpr LinkTimeouts kQuick{500, 1000, 20, 100};
// From 40° N 0° E the ISS crosses north at 13.8° on 2026-11-10, 23:07:52 to 23:17:43 UTC.
constexpr GeoPoint kPlace{40.0 * kDegree, 0.0, 0.0};
const JulianDate kRise = 2461355.0 + (11 * 3600 + 7 * 60 + 52) / 86400.0;

using HamlibDaemons = test::DummyStation;

TEST_F(HamlibDaemons, APassIsTunedAndFollowedAndSurvivesTheDaemonsRestarting) {
    RigClient rig({"127.0.0.1", rigDaemon.port()}, kQuick);
    RotClient rot({"127.0.0.1", rotDaemon.port()}, kQuick);
    std::optional<RotatorLimits> limits;
    ASSERT_TRUE(rot.readLimits(limits).ok());
    ASSERT_TRUE(limits);
    EXPECT_EQ(*limits, (RotatorLimits{-180, 450, 0, 90}));  // the dummy rotator's

    SatPropagator iss(elementsOf(test::kIss));
    RotatorSettings rotSettings;
    const auto pass = trackPass(iss, kPlace, kRise - 60 * kSecond, kRise + 660 * kSecond, rotSettings, *limits);
    ASSERT_TRUE(pass);
    RotatorControl rotControl(rotSettings, *limits);
    rotControl.setPass(*pass);

    // The ISS voice repeater: 437.800 MHz down, 145.990 MHz up with a 67 Hz tone.
    RigTuning tuning;
    tuning.downlinkHz = 437.8e6;
    tuning.uplinkHz = 145.99e6;
    tuning.mode = tuning.uplinkMode = "FM";
    tuning.ctcssHz = 67.0;
    // Every 4 s of program time: the dummy radio takes 20 to 40 ms a command.
    RigSettings rigSettings;
    rigSettings.intervalSeconds = 4.0;
    RigControl rigControl(tuning, rigSettings);

    const JulianDate from = pass->rise - 130 * kSecond, to = pass->set + 5 * kSecond;
    // Both daemons die in the middle of the pass and come back 12 s later.
    const long steps = std::lround((to - from) / kSecond);
    const long outage = std::lround((pass->rise + 300 * kSecond - from) / kSecond), back = outage + 12;
    int checked = 0, positions = 0, sentWhileDown = 0;
    bool parked = false;
    std::optional<RotatorPosition> lastTracked;
    for (long step = 0; step <= steps; ++step) {
        const JulianDate t = from + step * kSecond;
        if (step == outage) {
            rigDaemon.kill();
            rotDaemon.kill();
        }
        if (step == back) {
            ASSERT_TRUE(rigDaemon.start());
            ASSERT_TRUE(rotDaemon.start());
            std::this_thread::sleep_for(std::chrono::milliseconds(150));  // past the back-off
        }
        const bool down = step >= outage && step < back;
        if (down) lastTracked.reset();  // the satellite moves on meanwhile
        const auto look = skyLookAt(iss, kPlace, t);
        ASSERT_TRUE(look);
        if (rigControl.due(t)) {
            const RigUpdate r = updateRig(&rig, rigControl, t, look->rangeRateKms);
            EXPECT_TRUE(r.refused.empty());
            if (down) {
                if (r.worst && r.worst->ok()) ++sentWhileDown;
            } else if (r.step.downlinkHz) {
                // What the radio holds is the formula's value at the moment it was sent.
                const double factor = 1.0 - look->rangeRateKms / 299792.458;
                std::optional<double> now;
                const DaemonReply reply = rig.readFrequency(now);
                ASSERT_TRUE(reply.ok()) << replyWord(reply) << " " << reply.detail;
                EXPECT_NEAR(*now, 437.8e6 * factor, 1.0);
                ++checked;
                if (r.step.uplinkHz && checked % 4 == 0) {
                    std::optional<double> up;
                    ASSERT_TRUE(rig.readSplitFrequency(up).ok());
                    EXPECT_NEAR(*up, 145.99e6 / factor, 1.0);
                }
            }
        }

        const RotatorUpdate u = updateRotator(&rot, rotControl, rotControl.step(t, look->azDeg, look->elDeg));
        if (u.reply && !down) {
            EXPECT_TRUE(u.reply->ok()) << replyWord(*u.reply);
            parked = parked || u.step.park;
        }
        if (u.step.point && !down) ++positions;
        if (u.step.phase == RotatorPhase::Tracking && u.reply && u.reply->ok()) {
            const RotatorPosition& p = *u.step.point;
            EXPECT_LE(std::fabs(std::remainder(p.azDeg - look->azDeg, 360.0)), 1.0 + 1e-6);
            EXPECT_LE(std::fabs(p.elDeg - look->elDeg), 1.0 + 1e-6);
            // Across north the short way, within the rotator's -180..450.
            if (lastTracked) {
                EXPECT_LT(std::fabs(p.azDeg - lastTracked->azDeg), 5.0);
            }
            EXPECT_GE(p.azDeg, -180.0);
            EXPECT_LE(p.azDeg, 450.0);
            lastTracked = p;
        }
    }
    EXPECT_EQ(sentWhileDown, 0);
    EXPECT_GT(checked, 100);  // of about 190 steps
    EXPECT_GT(positions, 50);
    ASSERT_TRUE(lastTracked);
    EXPECT_GT(lastTracked->azDeg, 360.0);  // it went on past north instead of swinging back
    EXPECT_TRUE(parked);
    EXPECT_TRUE(rotControl.parkedAfterPass());
    // The restarted radio was set up again.
    EXPECT_EQ(test::answerValue(rigDaemon.ask("c"), "CTCSS Tone"), "670");
    EXPECT_EQ(test::answerValue(rigDaemon.ask("m"), "Mode"), "FM");
    EXPECT_EQ(test::answerValue(rigDaemon.ask("s"), "Split"), "1");
    // Each link told its outage once and its return once.
    for (DaemonLink* link : {&rig.link(), &rot.link()}) {
        const auto lost = link->takeNotice();
        ASSERT_TRUE(lost);
        EXPECT_NE(lost->find("connected again"), std::string::npos) << *lost;
    }
}

TEST_F(HamlibDaemons, TheDummyRotatorRefusesWhatLiesOutsideItsRange) {
    RotClient rot({"127.0.0.1", rotDaemon.port()}, kQuick);
    const DaemonReply refused = rot.setPosition({100, 120});
    EXPECT_EQ(refused.kind, ReplyKind::Refused);
    EXPECT_LT(refused.code, 0);
    EXPECT_TRUE(rot.link().connected());  // a refusal is an answer: the link stays
    EXPECT_TRUE(rot.setPosition({100, 30}).ok());
    std::optional<RotatorPosition> at;
    EXPECT_TRUE(rot.readPosition(at).ok());
    ASSERT_TRUE(at);
    EXPECT_TRUE(rot.park().ok());
}

}  // namespace
}  // namespace orbilo
