#pragma once
// Rotator control for one pass after another, as plain decisions: given the
// program time and the satellite's azimuth and geometric elevation, where to
// point now. Before a pass the rotator waits; a set time before the rise it
// moves to where the pass begins; while the satellite is above the minimum
// elevation it follows it along the pass's RotatorPath; after the set it
// parks. A position is sent only when it moved more than the tolerance from
// the one the rotator last took, and always lies inside the limits.
#include <optional>
#include <string>

#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/time_base.h"
#include "tracking/rot_client.h"
#include "tracking/rotator_path.h"

namespace orbilo {

struct RotatorSettings {
    double minElevationDeg = 0.0;  // followed above this
    double leadMinutes = 2.0;      // moves to the start this long before the rise
    double toleranceDeg = 1.0;
    // Where to park; empty: the rotator's own park position.
    std::optional<RotatorPosition> park;
    double slewDegPerSec = 6.0;    // for choosing the way round
};

// The part of a pass above the minimum elevation.
struct TrackedPass {
    JulianDate rise = 0.0, set = 0.0;
    RotatorPath path;
};

// Where the satellite is seen from the place at t: azimuth, geometric
// elevation (degrees) and range rate (km/s); empty when it has no position.
struct SkyLook {
    double azDeg = 0.0, elDeg = 0.0, rangeRateKms = 0.0;
};
std::optional<SkyLook> skyLookAt(SatPropagator& satellite, const GeoPoint& place, JulianDate t);

// The part above the minimum elevation of the pass between from and to
// (a pass found by the pass search, with a little room), sampled every
// stepSeconds; empty when the satellite does not reach the minimum there.
std::optional<TrackedPass> trackPass(SatPropagator satellite, const GeoPoint& place, JulianDate from, JulianDate to,
                                     const RotatorSettings& settings, const RotatorLimits& limits,
                                     double stepSeconds = 2.0);

enum class RotatorPhase { Idle, Positioning, Tracking, Parking, Parked };
const char* rotatorPhaseName(RotatorPhase phase);

struct RotatorStep {
    RotatorPhase phase = RotatorPhase::Idle;
    std::optional<RotatorPosition> point;  // to send
    bool park = false;                     // send the park command
};

class RotatorControl {
public:
    RotatorControl(RotatorSettings settings, RotatorLimits limits);

    // The next pass to follow; the one before, if any, ends with parking.
    void setPass(TrackedPass pass);
    const std::optional<TrackedPass>& pass() const { return pass_; }

    RotatorStep step(JulianDate t, double azDeg, double geometricElDeg);
    // Parking now, whatever the time (at the end of a run): nothing to do
    // when parked already.
    RotatorStep parkStep();
    // What the rotator took of the step just sent.
    void accepted(const RotatorStep& step);
    // The rotator may have moved or lost its state: send again.
    void resend() { last_.reset(); parked_ = false; }

    // Limits learnt later (from the daemon): for the passes planned from now on.
    void setLimits(const RotatorLimits& limits) { limits_ = limits; }
    const RotatorLimits& limits() const { return limits_; }
    const RotatorSettings& settings() const { return settings_; }
    // True once the pass set and the rotator took the park command.
    bool parkedAfterPass() const { return parked_ && passOver_; }

private:
    bool moved(const RotatorPosition& p) const;

    RotatorSettings settings_;
    RotatorLimits limits_;
    std::optional<TrackedPass> pass_;
    std::optional<RotatorPosition> last_;  // as last accepted
    bool parked_ = false;
    bool passOver_ = false;
    bool moving_ = false;  // has left park for the pass
};

// The park position inside the limits; empty when it lies outside them.
std::string parkProblem(const RotatorPosition& park, const RotatorLimits& limits);

}  // namespace orbilo
