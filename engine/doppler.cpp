/*
 * Both directions share one factor, 1 − rate/c: receiving multiplies by it, transmitting divides
 * by it, and each satellite-side function calls the opposite conversion as its inverse. The
 * transponder functions carry a satellite-side frequency between passbands by its offset from an
 * edge.
 */
#include "engine/doppler.h"

namespace orbilo {

double dopplerReceiveHz(double hz, double rangeRateKms) { return hz * (1.0 - rangeRateKms / kSpeedOfLightKms); }

double dopplerTransmitHz(double hz, double rangeRateKms) { return hz / (1.0 - rangeRateKms / kSpeedOfLightKms); }

double satelliteHzFromReceived(double receivedHz, double rangeRateKms) {
    return dopplerTransmitHz(receivedHz, rangeRateKms);
}

double satelliteHzFromTransmitted(double sentHz, double rangeRateKms) {
    return dopplerReceiveHz(sentHz, rangeRateKms);
}

namespace {
// A passband given with its edges either way round.
bool within(double hz, double a, double b) { return a <= b ? hz >= a && hz <= b : hz >= b && hz <= a; }
}  // namespace

std::optional<double> uplinkForDownlink(const Transponder& t, double downlinkHz) {
    if (!within(downlinkHz, t.downlinkLowHz, t.downlinkHighHz)) return std::nullopt;
    // Inverting measures from the downlink's top edge: a downlink 10 kHz below it gives an uplink
    // 10 kHz above the uplink's low edge.
    if (t.inverting) return t.uplinkLowHz + (t.downlinkHighHz - downlinkHz);
    return t.uplinkLowHz + (downlinkHz - t.downlinkLowHz);
}

std::optional<double> downlinkForUplink(const Transponder& t, double uplinkHz) {
    if (!within(uplinkHz, t.uplinkLowHz, t.uplinkHighHz)) return std::nullopt;
    if (t.inverting) return t.downlinkHighHz - (uplinkHz - t.uplinkLowHz);
    return t.downlinkLowHz + (uplinkHz - t.uplinkLowHz);
}

}  // namespace orbilo
