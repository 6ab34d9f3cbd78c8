/*
 * Plans a pass and decides, step by step, where a rotator should point. trackPass() samples the
 * sky through skyLookAt() and builds the path; setPass() hands it to RotatorControl. step() then
 * positions, tracks or falls through to parkStep(), and accepted() records what the rotator took.
 * last_, moving_ and parked_ change mainly there, so an unconfirmed command is offered again at
 * the next step.
 */
#include "tracking/rotator_control.h"

#include <algorithm>
#include <cmath>

#include "engine/constants.h"
#include "engine/propagator.h"

namespace orbilo {

std::optional<SkyLook> skyLookAt(SatPropagator& satellite, const GeoPoint& place, JulianDate t) {
    SatState state;
    if (satellite.propagate(t, state) != kPropagateOk) return std::nullopt;
    ObserverFrame frame;
    frame.place = place;
    observerEci(frame, t);
    LookAngles look;
    lookAngles(look, frame, state);
    return SkyLook{look.azimuth * kRadian, look.geometricElevation * kRadian, look.rangeRate};
}

// The propagator is taken by value, so the sampling does not touch the caller's copy.
std::optional<TrackedPass> trackPass(SatPropagator satellite, const GeoPoint& place, JulianDate from, JulianDate to,
                                     const RotatorSettings& settings, const RotatorLimits& limits, double stepSeconds) {
    std::vector<SkySample> above;
    const double step = stepSeconds / 86400.0;
    const long count = static_cast<long>((to - from) / step) + 1;
    for (long i = 0; i <= count; ++i) {
        // Held at to, so the end is sampled even off the grid: 10 s in steps of 3 s gives 0, 3, 6,
        // 9 and 10.
        const JulianDate t = std::min(from + i * step, to);
        const auto look = skyLookAt(satellite, place, t);
        // A time without a position is skipped and does not count as the set.
        if (!look) continue;
        if (look->elDeg >= settings.minElevationDeg) above.push_back({t, look->azDeg, look->elDeg});
        else if (!above.empty()) break;  // the set
    }
    if (above.empty()) return std::nullopt;
    // Rise and set are the times of the first and last samples kept, not exact crossings of the
    // minimum elevation.
    return TrackedPass{above.front().time, above.back().time, RotatorPath(above, limits, settings.slewDegPerSec)};
}

const char* rotatorPhaseName(RotatorPhase phase) {
    switch (phase) {
    case RotatorPhase::Idle: return "idle";
    case RotatorPhase::Positioning: return "positioning";
    case RotatorPhase::Tracking: return "tracking";
    case RotatorPhase::Parking: return "parking";
    case RotatorPhase::Parked: return "parked";
    }
    return "?";
}

std::string parkProblem(const RotatorPosition& p, const RotatorLimits& l) {
    // The negated form also rejects a NaN angle.
    if (!(p.azDeg >= l.minAzDeg && p.azDeg <= l.maxAzDeg && p.elDeg >= l.minElDeg && p.elDeg <= l.maxElDeg))
        return "the park position lies outside the rotator's limits";
    return {};
}

RotatorControl::RotatorControl(RotatorSettings settings, RotatorLimits limits)
    : settings_(std::move(settings)), limits_(limits) {}

void RotatorControl::setPass(TrackedPass pass) {
    pass_ = std::move(pass);
    // Keeps parkedAfterPass() false until this pass has set too; last_ and parked_ stay, as the
    // rotator has not moved.
    passOver_ = false;
}

bool RotatorControl::moved(const RotatorPosition& p) const {
    // With no accepted position, as after a park command or resend(), any target counts as moved.
    return !last_ || std::fabs(p.azDeg - last_->azDeg) > settings_.toleranceDeg ||
           std::fabs(p.elDeg - last_->elDeg) > settings_.toleranceDeg;
}

RotatorStep RotatorControl::step(JulianDate t, double azDeg, double geometricElDeg) {
    RotatorStep s;
    const double lead = settings_.leadMinutes / 1440.0;
    if (pass_ && !pass_->path.empty() && t >= pass_->rise - lead && t <= pass_->set) {
        passOver_ = false;
        RotatorPosition target;
        if (t < pass_->rise || geometricElDeg < settings_.minElevationDeg) {
            s.phase = RotatorPhase::Positioning;
            // Before the rise the start; a dip below the minimum inside the
            // pass holds the last position.
            target = t < pass_->rise || !last_ ? pass_->path.start() : *last_;
        } else {
            s.phase = RotatorPhase::Tracking;
            target = pass_->path.pointAt(t, azDeg, geometricElDeg);
        }
        // Clamped before moved(), so the comparison is with the position that would really be
        // sent.
        target.azDeg = std::clamp(target.azDeg, limits_.minAzDeg, limits_.maxAzDeg);
        target.elDeg = std::clamp(target.elDeg, limits_.minElDeg, limits_.maxElDeg);
        if (moved(target)) s.point = target;
        return s;
    }
    if (pass_ && t > pass_->set) passOver_ = true;
    // Nothing to park: the rotator was not sent anywhere, or took the park command, which clears
    // both. moving_ is tested as well because resend() empties last_ in the middle of a pass, and
    // parking must still follow.
    if (!moving_ && !last_) {
        s.phase = parked_ ? RotatorPhase::Parked : RotatorPhase::Idle;
        return s;
    }
    // The pass is over (or not yet near): park once.
    return parkStep();
}

RotatorStep RotatorControl::parkStep() {
    RotatorStep s;
    s.phase = RotatorPhase::Parking;
    if (parked_) {
        s.phase = RotatorPhase::Parked;
    } else if (!settings_.park) {
        // Asked for again at each call until accepted() sets parked_.
        s.park = true;
    } else if (moved(*settings_.park)) {
        s.point = settings_.park;
    } else {
        // The last accepted position is within the tolerance of the park position, so no command
        // is needed.
        parked_ = true;  // already there
        s.phase = RotatorPhase::Parked;
    }
    return s;
}

void RotatorControl::accepted(const RotatorStep& s) {
    if (s.point) {
        last_ = s.point;
        // A point sent while parking counts as arrival at the park position; one from any other
        // phase means the rotator has left it.
        moving_ = s.phase != RotatorPhase::Parking;
        parked_ = s.phase == RotatorPhase::Parking;
    }
    if (s.park) {
        // The park command does not tell where the rotator ends up, so the next target is sent
        // whatever its distance.
        last_.reset();
        moving_ = false;
        parked_ = true;
    }
}

}  // namespace orbilo
