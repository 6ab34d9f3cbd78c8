#pragma once
// The radio while it is engaged: its daemon client and Doppler controller,
// stepped on a worker thread. The window's thread starts a step when one is
// due and collects its report on a later tick; what it changes between
// steps (the tuning, the settings) waits for the step under way.
#include <optional>

#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "tracking/daemon_steps.h"
#include "tracking/daemon_worker.h"
#include "ui/desktop/device_session.h"

namespace orbilo {

struct RigReport {
    JulianDate time = 0.0;     // program time the step was worked out for
    bool located = false;      // the satellite had a position then
    double rangeRateKms = 0.0;
    bool commanded = false;    // the step was sent, not held
    RigUpdate update;
    std::optional<double> radioDownlinkHz, radioUplinkHz;  // read back after the step
    RigTuning tuning;          // the centres after it: a turned knob moves them
    LinkReport link;
};

class RigSession {
public:
    RigSession(DaemonAddress address, const RigTuning& tuning, const RigSettings& settings, LinkTimeouts timeouts);
    ~RigSession();  // waits for the step under way
    RigSession(const RigSession&) = delete;
    RigSession& operator=(const RigSession&) = delete;

    // Starts a step when none is under way and one is due: each interval of
    // program time while commanding; while held (commanding false, or no
    // satellite) once a second of real time, which only keeps the
    // connection and reads the radio.
    bool startStep(const ProgramTimeline& time, const SatPropagator* satellite, const GeoPoint& place,
                   bool commanding);
    bool busy() const { return worker_.busy(); }
    // The report of a step finished since the last call.
    std::optional<RigReport> takeReport();
    void wait() const { worker_.wait(); }

    // For the steps to come: a new transmitter or settings set the radio up
    // anew; a new downlink centre keeps the rest.
    void setTuning(const RigTuning& tuning);
    void setSettings(const RigSettings& settings);
    void moveDownlink(double hz);
    const RigTuning& tuning() const { return tuning_; }

private:
    void step(ProgramTimeline time, std::optional<SatPropagator> satellite, GeoPoint place, bool commanding);

    RigClient client_;
    RigTuning tuning_;
    RigSettings settings_;
    bool rebuild_ = false;                 // a new controller before the next step
    std::optional<double> moveTo_;         // a new downlink centre before the next step
    RigControl control_;                   // the worker's while a step runs
    JulianDate lastStep_ = 0.0;
    std::chrono::steady_clock::time_point nextProbe_{};
    std::optional<RigReport> report_;      // the worker's while a step runs
    DaemonWorker worker_;                  // last: it goes first, waiting for its job
};

}  // namespace orbilo
