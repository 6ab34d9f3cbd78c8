#pragma once
// Doppler shift of a satellite's radio link and the linear-transponder
// relation between its uplink and downlink passbands.
//
// The receive frequency is the first-order form f·(1 − ṙ/c), ṙ the range
// rate (positive when the satellite recedes). The exact relativistic factor
// sqrt((1 − β)/(1 + β)) differs from 1 − β by about β²/2, which for a low
// orbit (|β| < 2.6e-5) is under 0.15 Hz at 437 MHz: below the 1 Hz step of
// the radios and far below the range-rate error of the orbit itself. The
// transmit frequency is the exact inverse of the receive form, f/(1 − ṙ/c),
// so that what is sent lands on f at the satellite by the same model the
// downlink is corrected with.
#include <optional>

namespace orbilo {

constexpr double kSpeedOfLightKms = 299792.458;

// What the ground hears of a satellite transmitting at hz.
double dopplerReceiveHz(double hz, double rangeRateKms);
// What the ground sends so that the satellite hears hz.
double dopplerTransmitHz(double hz, double rangeRateKms);
// The satellite-side frequency of a frequency heard on the ground: the
// inverse of dopplerReceiveHz.
double satelliteHzFromReceived(double receivedHz, double rangeRateKms);
// The satellite-side frequency of a frequency sent from the ground.
double satelliteHzFromTransmitted(double sentHz, double rangeRateKms);

// A linear transponder: the uplink passband is repeated in the downlink
// passband, mirrored when inverting.
struct Transponder {
    double uplinkLowHz = 0.0, uplinkHighHz = 0.0;
    double downlinkLowHz = 0.0, downlinkHighHz = 0.0;
    bool inverting = false;
};

// The uplink (satellite side) that comes out at downlinkHz; empty when
// downlinkHz lies outside the downlink passband.
std::optional<double> uplinkForDownlink(const Transponder& t, double downlinkHz);
// The downlink that an uplink comes out at; empty outside the uplink passband.
std::optional<double> downlinkForUplink(const Transponder& t, double uplinkHz);

}  // namespace orbilo
