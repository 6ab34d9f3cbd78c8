/*
 * Decides which frequencies a radio needs as the Doppler shift changes. tuning_ holds the centres
 * on the satellite's side, while radioDownlinkHz_ and radioUplinkHz_ hold what the radio last took
 * or was turned to. readBack() carries a user's change from the second into the first, step()
 * computes new radio values from the first, and accepted() records what got through. Until
 * accepted() is called, step() goes on offering the same setup and frequencies.
 */
#include "tracking/rig_control.h"

#include <algorithm>
#include <cmath>

#include "tracking/rig_client.h"

namespace orbilo {

RigTuning tuningFor(const Transmitter& t, std::optional<double> downlinkHz, std::optional<double> uplinkHz) {
    RigTuning tuning;
    // The edges are read without a test, so isLinearTransponder() has to guarantee all four.
    if (t.isLinearTransponder())
        tuning.transponder = Transponder{*t.uplinkLowHz, *t.uplinkHighHz, *t.downlinkLowHz, *t.downlinkHighHz, t.invert};
    auto middle = [](const std::optional<double>& low, const std::optional<double>& high) -> std::optional<double> {
        if (low && high) return (*low + *high) / 2.0;
        return low ? low : high;
    };
    tuning.downlinkHz = downlinkHz ? downlinkHz : middle(t.downlinkLowHz, t.downlinkHighHz);
    // A given uplink wins, then the transponder's partner of the downlink, and last the middle of
    // the uplink band.
    if (uplinkHz) tuning.uplinkHz = uplinkHz;
    else if (tuning.transponder && tuning.downlinkHz) tuning.uplinkHz = uplinkForDownlink(*tuning.transponder, *tuning.downlinkHz);
    if (!tuning.uplinkHz) tuning.uplinkHz = middle(t.uplinkLowHz, t.uplinkHighHz);
    tuning.ctcssHz = t.ctcssHz;
    tuning.mode = radioModeFor(t.mode);
    tuning.uplinkMode = radioModeFor(t.uplinkMode.empty() ? t.mode : t.uplinkMode);
    return tuning;
}

RigControl::RigControl(RigTuning tuning, RigSettings settings) : tuning_(std::move(tuning)), settings_(std::move(settings)) {}

bool RigControl::due(JulianDate t) const { return !nextDue_ || t >= *nextDue_; }

bool RigControl::allowed(double hz) const {
    // Written as !(hz > 0.0) so that NaN is refused along with zero and negative values.
    if (!(hz > 0.0) || !std::isfinite(hz)) return false;
    if (settings_.limits.empty()) return true;
    return std::any_of(settings_.limits.begin(), settings_.limits.end(),
                       [&](const FrequencyRange& r) { return r.contains(hz); });
}

void RigControl::followDownlink() {
    if (!tuning_.transponder || !tuning_.downlinkHz) return;
    const Transponder& p = *tuning_.transponder;
    tuning_.downlinkHz = std::clamp(*tuning_.downlinkHz, p.downlinkLowHz, p.downlinkHighHz);
    // Recomputed after the clamp, so the pair stays matched even when the wanted downlink lay
    // outside the passband.
    tuning_.uplinkHz = uplinkForDownlink(p, *tuning_.downlinkHz);
}

void RigControl::readBack(std::optional<double> downlinkHz, std::optional<double> uplinkHz, double rangeRateKms) {
    const double tolerance = settings_.toleranceHz;
    if (downlinkHz && radioDownlinkHz_ && std::fabs(*downlinkHz - *radioDownlinkHz_) > tolerance) {
        // Without this the same reading would differ again next time and be taken for another turn
        // of the knob.
        radioDownlinkHz_ = downlinkHz;  // what the radio has now
        tuning_.downlinkHz = satelliteHzFromReceived(*downlinkHz, rangeRateKms);
        followDownlink();
        // The downlink has priority: when both sides were turned, the uplink reading is dropped
        // for this round.
        return;
    }
    if (uplinkHz && radioUplinkHz_ && std::fabs(*uplinkHz - *radioUplinkHz_) > tolerance) {
        radioUplinkHz_ = uplinkHz;
        double up = satelliteHzFromTransmitted(*uplinkHz, rangeRateKms);
        if (tuning_.transponder) {
            const Transponder& p = *tuning_.transponder;
            // Clamped before the downlink is derived, so both centres stay inside the passband.
            up = std::clamp(up, p.uplinkLowHz, p.uplinkHighHz);
            tuning_.downlinkHz = downlinkForUplink(p, up);
        }
        tuning_.uplinkHz = up;
    }
}

RigStep RigControl::step(JulianDate t, double rangeRateKms) {
    // Steps keep to a grid from the first: one made late does not put off the next.
    const double interval = settings_.intervalSeconds / 86400.0;
    if (!firstStep_) firstStep_ = t;
    // With a 1 s interval, a step made at 2.4 s sets the next for 2.999 s, not 3.4 s. The
    // thousandth of an interval absorbs rounding in the day count, which could otherwise make one
    // grid point due twice.
    nextDue_ = *firstStep_ + (std::floor((t - *firstStep_) / interval + 1e-3) + 1.0) * interval - 1e-3 * interval;
    RigStep s;
    s.setup = !setupDone_;
    auto consider = [&](const std::optional<double>& centre, double formula, const std::optional<double>& radio,
                        std::optional<double>& out, const char* side) {
        if (!centre) return;
        const double hz = std::round(formula);
        if (!allowed(hz)) {
            // A blocked side is left out of the step and named here; the other side is still
            // considered.
            if (!s.blocked.empty()) s.blocked += "; ";
            s.blocked += std::string(side) + " outside the limits";
            return;
        }
        // Compared with what the radio has, not with the previous result, so slow drift adds up:
        // at 4 Hz a step and a 10 Hz tolerance, the third step sends 12 Hz.
        if (!radio || std::fabs(hz - *radio) > settings_.toleranceHz) out = hz;
    };
    if (tuning_.downlinkHz)
        consider(tuning_.downlinkHz, dopplerReceiveHz(*tuning_.downlinkHz, rangeRateKms), radioDownlinkHz_, s.downlinkHz,
                 "downlink");
    if (tuning_.uplinkHz)
        consider(tuning_.uplinkHz, dopplerTransmitHz(*tuning_.uplinkHz, rangeRateKms), radioUplinkHz_, s.uplinkHz,
                 "uplink");
    return s;
}

void RigControl::accepted(bool setup, std::optional<double> downlinkHz, std::optional<double> uplinkHz) {
    if (setup) setupDone_ = true;
    // An empty value means not sent or not taken; the old one stays, and step() compares with it
    // again.
    if (downlinkHz) radioDownlinkHz_ = downlinkHz;
    if (uplinkHz) radioUplinkHz_ = uplinkHz;
}

void RigControl::retune(double downlinkHz) {
    tuning_.downlinkHz = downlinkHz;
    followDownlink();
}

void RigControl::resend() {
    // With the radio values empty, step() offers both sides whatever the tolerance, and readBack()
    // ignores readings until something is accepted. The centres and the time grid are kept.
    setupDone_ = false;
    radioDownlinkHz_.reset();
    radioUplinkHz_.reset();
}

}  // namespace orbilo
