#include "engine/doppler.h"

#include <gtest/gtest.h>

#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/two_line_elements.h"

namespace orbilo {
namespace {

TEST(Doppler, WorkedExamples) {
    // f·v/c by hand: 437 MHz at 7 km/s is 10 203.73 Hz, 145.8 MHz at 7 km/s 3 404.36 Hz.
    struct Case {
        double hz, rangeRateKms, received;
    } const cases[] = {
        {437e6, -7.0, 437010203.7257},  // approaching: heard higher
        {437e6, 7.0, 436989796.2743},   // receding: heard lower
        {145.8e6, -7.0, 145803404.3552},
        {437e6, 0.0, 437e6},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(dopplerReceiveHz(c.hz, c.rangeRateKms), c.received, 1e-3) << c.hz << " " << c.rangeRateKms;
        // What is sent must land on the satellite's frequency, by the same model.
        EXPECT_NEAR(dopplerReceiveHz(dopplerTransmitHz(c.hz, c.rangeRateKms), c.rangeRateKms), c.hz, 1e-6);
        EXPECT_NEAR(satelliteHzFromReceived(c.received, c.rangeRateKms), c.hz, 1e-3);
    }
    // Sending to an approaching satellite means sending lower.
    EXPECT_NEAR(dopplerTransmitHz(437e6, -7.0), 436989796.5126, 1e-3);
}

// The range rate the formula is fed, against finite differences of the
// range itself over a pass of the ISS: the two give the same frequency at
// 437 MHz within 0.1 Hz.
TEST(Doppler, RangeRateAgreesWithTheRangeDifferences) {
    ElementSet elements;
    ASSERT_EQ(parseTwoLineElements(elements, "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996",
                                   "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382"),
              1);
    SatPropagator iss(elements);
    ObserverFrame frame;
    frame.place = {52.0 * kDegree, 0.0, 0.05};
    auto look = [&](JulianDate t) {
        SatState state;
        EXPECT_EQ(iss.propagate(t, state), 0);
        observerEci(frame, t);
        LookAngles angles;
        lookAngles(angles, frame, state);
        return angles;
    };
    // 2026-11-10, a pass from 21:29:44 to 21:40:57 UTC culminating near 80°.
    const JulianDate rise = 2461355.0 + (21 * 3600 + 29 * 60 + 44) / 86400.0;
    const double h = 0.25 / 86400.0;
    for (int second = -60; second <= 740; second += 20) {
        const JulianDate t = rise + second / 86400.0;
        const double differenced = (look(t + h).range - look(t - h).range) / (2 * 0.25);
        EXPECT_NEAR(dopplerReceiveHz(437e6, look(t).rangeRate), dopplerReceiveHz(437e6, differenced), 0.1)
            << "at " << second << " s from the rise";
    }
}

TEST(Transponder, UplinkAndDownlinkFollowEachOther) {
    // A 30 kHz passband, 435.120-435.150 up and 145.910-145.940 down.
    const Transponder inverting{435.120e6, 435.150e6, 145.910e6, 145.940e6, true};
    const Transponder straight{435.120e6, 435.150e6, 145.910e6, 145.940e6, false};
    struct Case {
        const Transponder* t;
        double downlink, uplink;
    } const cases[] = {
        {&inverting, 145.910e6, 435.150e6}, {&inverting, 145.940e6, 435.120e6}, {&inverting, 145.925e6, 435.135e6},
        {&straight, 145.910e6, 435.120e6},  {&straight, 145.940e6, 435.150e6},  {&straight, 145.921e6, 435.131e6},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(*uplinkForDownlink(*c.t, c.downlink), c.uplink) << c.downlink;
        EXPECT_DOUBLE_EQ(*downlinkForUplink(*c.t, c.uplink), c.downlink) << c.uplink;
    }
    EXPECT_FALSE(uplinkForDownlink(inverting, 145.9099e6));
    EXPECT_FALSE(downlinkForUplink(straight, 435.1501e6));
}

}  // namespace
}  // namespace orbilo
