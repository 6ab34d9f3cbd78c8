#pragma once
// The rotator while it is engaged: its daemon client and controller,
// stepped on a worker thread like the radio's session. The worker also
// plans the pass to follow (the pass search and the way round take a few
// milliseconds) and reads the rotator's limits from the daemon unless the
// user set them.
#include <optional>
#include <string>

#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "tracking/daemon_steps.h"
#include "tracking/daemon_worker.h"
#include "ui/desktop/device_session.h"

namespace orbilo {

// The pass the rotator follows or waits for.
struct PlannedPass {
    JulianDate rise = 0.0, set = 0.0;
    RotatorPosition start;  // where it waits before the rise
    bool flipped = false;   // flown over the top
};

struct RotReport {
    JulianDate time = 0.0;
    std::optional<SkyLook> look;
    bool commanded = false;
    RotatorUpdate update;                    // the step, and the answer when something was sent
    std::optional<RotatorPosition> position; // read back after the step
    std::optional<PlannedPass> pass;
    bool searched = false;                   // a pass was looked for and none found
    RotatorLimits limits;
    bool limitsFromDaemon = false;
    LinkReport link;
};

// The next pass above the minimum elevation within a week of from (one
// under way included), planned for the limits; empty when there is none.
std::optional<TrackedPass> nextTrackedPass(const SatPropagator& satellite, const GeoPoint& place, JulianDate from,
                                           const RotatorSettings& settings, const RotatorLimits& limits);

class RotSession {
public:
    // userLimits: the user's; empty: read from the daemon (0..360 and 0..90 until then).
    RotSession(DaemonAddress address, const RotatorSettings& settings, std::optional<RotatorLimits> userLimits,
               LinkTimeouts timeouts);
    ~RotSession();
    RotSession(const RotSession&) = delete;
    RotSession& operator=(const RotSession&) = delete;

    // As RigSession::startStep: each interval of program time while
    // commanding, once a second of real time while held or without a
    // satellite (no pass is planned then).
    bool startStep(const ProgramTimeline& time, double intervalSeconds, const SatPropagator* satellite,
                   const GeoPoint& place, bool commanding);
    bool busy() const { return worker_.busy(); }
    std::optional<RotReport> takeReport();
    void wait() const { worker_.wait(); }

    // For the steps to come: another satellite, place or settings plan the pass anew.
    void replan() { replan_ = true; }
    void setSettings(const RotatorSettings& settings, std::optional<RotatorLimits> userLimits);

private:
    void step(ProgramTimeline time, std::optional<SatPropagator> satellite, GeoPoint place, bool commanding,
              bool replan);
    void applySettings();
    bool readLimits(JulianDate t);
    bool passOver(JulianDate t) const;

    RotClient client_;
    std::optional<RotatorLimits> userLimits_;
    bool replan_ = true;
    std::optional<RotatorSettings> pendingSettings_;
    std::optional<RotatorLimits> pendingLimits_;
    JulianDate nextStep_ = 0.0, lastStep_ = 0.0;
    std::chrono::steady_clock::time_point nextProbe_{};
    // The worker's while a step runs:
    RotatorControl control_;
    bool limitsFromDaemon_ = false;
    std::optional<TrackedPass> pass_;
    JulianDate plannedFrom_ = 0.0;
    bool searched_ = false;
    RotatorPhase lastPhase_ = RotatorPhase::Idle;
    std::optional<RotReport> report_;
    DaemonWorker worker_;  // last: it goes first, waiting for its job
};

}  // namespace orbilo
