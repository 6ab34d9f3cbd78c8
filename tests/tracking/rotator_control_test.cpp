/*
 * Drives RotatorControl through a synthetic pass by handing it times and directions, with no
 * rotator involved. setPass gives it the path to follow; each step then returns the phase and,
 * when a move is needed, a point or a park command. The caller confirms with accepted, and a step
 * left unconfirmed is offered again. The limits decide whether the path runs on past 360° or goes
 * over the top.
 */
#include "tracking/rotator_control.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orbilo {
namespace {

constexpr JulianDate kT0 = 2461355.0;
constexpr double kSecond = 1.0 / 86400.0;

// A pass of 600 s from kT0: azimuth 300 → 0 → 60 across north, elevation up to 40°.
SkySample sky(JulianDate t) {
    // f runs from 0 at the rise to 1 at the set; at 0.5 the azimuth is 0 and the elevation 40.
    // Before the rise f is negative, and the added 360 keeps fmod's result from going negative:
    // 300 s early gives 240.
    const double f = (t - kT0) / (600 * kSecond);
    return {t, std::fmod(300.0 + 120.0 * f + 360.0, 360.0), 40.0 * std::sin(M_PI * f)};
}

TrackedPass syntheticPass(const RotatorLimits& limits) {
    std::vector<SkySample> samples;
    // Samples lie 2 s apart while the first test steps every second, so half its steps fall
    // between two samples.
    for (int s = 0; s <= 600; s += 2) samples.push_back(sky(kT0 + s * kSecond));
    return {kT0, kT0 + 600 * kSecond, RotatorPath(samples, limits)};
}

TEST(RotatorControl, WaitsMovesToTheRiseFollowsAndParks) {
    const RotatorLimits limits{-180, 540, 0, 90};
    RotatorSettings settings;  // 2 minutes' lead, 1° tolerance, the rotator's own park
    RotatorControl rot(settings, limits);
    rot.setPass(syntheticPass(limits));

    std::optional<RotatorPosition> at;  // what the rotator was last told
    int sent = 0;
    bool parked = false;
    // Starts three minutes before the lead time begins and runs 20 s past the set, so that every
    // phase up to parking comes up.
    for (int s = -300; s <= 620; ++s) {
        const JulianDate t = kT0 + s * kSecond;
        const SkySample where = sky(t);
        const RotatorStep step = rot.step(t, where.azDeg, where.elDeg);
        if (s < -120) {
            EXPECT_EQ(step.phase, RotatorPhase::Idle) << s;
        } else if (s < 0) {
            EXPECT_EQ(step.phase, RotatorPhase::Positioning) << s;
            if (step.point) {
                // The target is the place of the rise, not the satellite's present direction,
                // which is azimuth 276 at s = -120.
                EXPECT_NEAR(step.point->azDeg, 300.0, 1e-6);
            }
        } else if (s < 600) {
            EXPECT_EQ(step.phase, RotatorPhase::Tracking) << s;
        }
        if (step.point) {
            ++sent;
            at = step.point;
        }
        if (step.park) parked = true;
        // Without this the next step would not know where the rotator was told to go, and would
        // send again.
        rot.accepted(step);
        if (step.phase == RotatorPhase::Tracking) {
            // Within the tolerance of the satellite at every step, and across
            // north without a swing (the range reaches 540°).
            ASSERT_TRUE(at);
            EXPECT_LE(std::fabs(std::remainder(at->azDeg - where.azDeg, 360.0)), settings.toleranceDeg + 1e-9) << s;
            EXPECT_LE(std::fabs(at->elDeg - where.elDeg), settings.toleranceDeg + 1e-9) << s;
            // The commanded azimuth runs on from 300 to about 420 instead of dropping to 0 at
            // north; remainder above takes out the full turn.
            EXPECT_GE(at->azDeg, 299.0);
        }
    }
    EXPECT_LT(sent, 200);  // only moves of more than a degree: about 1 in 3 steps
    EXPECT_TRUE(parked);
    EXPECT_TRUE(rot.parkedAfterPass());
    EXPECT_EQ(rot.step(kT0 + 700 * kSecond, 0, -20).phase, RotatorPhase::Parked);
}

TEST(RotatorControl, ParksAtTheChosenPositionAndResendsAfterAReconnection) {
    const RotatorLimits limits{0, 360, 0, 180};
    RotatorSettings settings;
    // A chosen park position is sent as an ordinary point, so the step's park flag stays false
    // further down.
    settings.park = RotatorPosition{180, 90};
    RotatorControl rot(settings, limits);
    rot.setPass(syntheticPass(limits));
    // Here the satellite stands at azimuth 0, elevation 40, which a flipped rotator reaches at
    // azimuth 180, elevation 140.
    const SkySample mid = sky(kT0 + 300 * kSecond);
    RotatorStep step = rot.step(mid.time, mid.azDeg, mid.elDeg);
    ASSERT_TRUE(step.point);
    EXPECT_GT(step.point->elDeg, 90.0);  // a 0..360 rotator over the top: flipped
    rot.accepted(step);
    // The azimuth moves 0.2° a second, so neither this step nor the next would exceed the 1°
    // tolerance; the next one sends only because of resend.
    EXPECT_FALSE(rot.step(mid.time + kSecond, sky(mid.time + kSecond).azDeg, sky(mid.time + kSecond).elDeg).point);
    rot.resend();
    EXPECT_TRUE(rot.step(mid.time + 2 * kSecond, sky(mid.time + 2 * kSecond).azDeg, sky(mid.time + 2 * kSecond).elDeg).point);

    step = rot.step(kT0 + 601 * kSecond, 61, -0.1);
    EXPECT_EQ(step.phase, RotatorPhase::Parking);
    EXPECT_FALSE(step.park);
    ASSERT_TRUE(step.point);
    EXPECT_EQ(*step.point, (RotatorPosition{180, 90}));
    rot.accepted(step);
    EXPECT_EQ(rot.step(kT0 + 602 * kSecond, 61, -0.2).phase, RotatorPhase::Parked);
    EXPECT_EQ(parkProblem({180, 100}, {0, 360, 0, 90}), "the park position lies outside the rotator's limits");
}

TEST(RotatorControl, APositionRefusedIsSentAgain) {
    const RotatorLimits limits{0, 450, 0, 90};
    RotatorControl rot(RotatorSettings{}, limits);
    rot.setPass(syntheticPass(limits));
    const SkySample a = sky(kT0 + 100 * kSecond);
    EXPECT_TRUE(rot.step(a.time, a.azDeg, a.elDeg).point);  // not accepted
    // The direction is the same as before, so an accepted first point would have left nothing to
    // send.
    EXPECT_TRUE(rot.step(a.time + kSecond, a.azDeg, a.elDeg).point);
}

}  // namespace
}  // namespace orbilo
