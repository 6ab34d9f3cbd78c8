#pragma once
// Doppler tuning of a radio, as plain decisions: given the program time and
// the satellite's range rate, what to set on the radio now. The caller owns
// the clock and the connection (tracking/rig_client.h): it asks due(), reads
// the radio's frequencies back, calls step() and sends what it returns, then
// tells accepted() what the radio took. The program and the command-line
// tool drive it the same way.
#include <optional>
#include <string>
#include <vector>

#include "engine/doppler.h"
#include "engine/time_base.h"
#include "store/transmitter.h"

namespace orbilo {

struct FrequencyRange {
    double lowHz = 0.0, highHz = 0.0;
    bool contains(double hz) const { return hz >= lowHz && hz <= highHz; }
    bool operator==(const FrequencyRange&) const = default;
};

struct RigSettings {
    double intervalSeconds = 1.0;  // of program time between steps
    double toleranceHz = 10.0;     // smaller changes are not sent
    // Every frequency sent lies in one of these; none given: any above 0.
    std::vector<FrequencyRange> limits;
};

// What to tune, on the satellite's side of the link.
struct RigTuning {
    std::optional<double> downlinkHz;  // the centre the user listens to
    std::optional<double> uplinkHz;    // for a transponder: follows the downlink
    std::optional<Transponder> transponder;
    std::string mode, uplinkMode;      // radio modes; empty: left as they are
    std::optional<double> ctcssHz;
};

// The tuning of a list transmitter: the middle of its downlink passband (its
// low edge when it has no high one) and, for a linear transponder, the
// uplink that lands there; the given frequencies instead where set. The
// radio modes are those of its list modes (radioModeFor).
RigTuning tuningFor(const Transmitter& t, std::optional<double> downlinkHz = {}, std::optional<double> uplinkHz = {});

struct RigStep {
    bool setup = false;                // mode, split and tone go first
    std::optional<double> downlinkHz;  // to send, whole hertz on the radio's side
    std::optional<double> uplinkHz;
    std::string blocked;               // why a frequency was held back, else empty
};

class RigControl {
public:
    RigControl(RigTuning tuning, RigSettings settings);

    // The first call, then every interval of program time after it.
    bool due(JulianDate t) const;
    // The radio's frequencies read back before a step: one that differs by
    // more than the tolerance from what it was last set to was turned by
    // the user, and becomes the new centre (the other side follows on a
    // transponder). rangeRateKms is the present one.
    void readBack(std::optional<double> downlinkHz, std::optional<double> uplinkHz, double rangeRateKms);
    // What to send at t: each frequency the formula's value at t, when it
    // moved more than the tolerance from what the radio has.
    RigStep step(JulianDate t, double rangeRateKms);
    // What the radio took of the step just sent.
    void accepted(bool setup, std::optional<double> downlinkHz, std::optional<double> uplinkHz);
    // The radio may have lost everything (a reconnection): send it all again.
    void resend();
    // A new downlink centre chosen by the user (across a transponder's
    // passband, which it is kept inside; the uplink follows).
    void retune(double downlinkHz);

    const RigTuning& tuning() const { return tuning_; }
    const RigSettings& settings() const { return settings_; }
    bool splitUplink() const { return tuning_.uplinkHz.has_value(); }

private:
    bool allowed(double hz) const;
    void followDownlink();

    RigTuning tuning_;
    RigSettings settings_;
    std::optional<JulianDate> firstStep_, nextDue_;
    bool setupDone_ = false;
    std::optional<double> radioDownlinkHz_, radioUplinkHz_;  // as last accepted
};

}  // namespace orbilo
