#pragma once
// The way a rotator follows one pass, chosen before the pass from its
// samples. Azimuth is continuous across north when the rotator's range
// allows it (the track shifted by a whole turn to fit, -180..540 or 0..450),
// or, on a rotator that points over the top, the pass can be flown "flipped"
// (azimuth + 180°, elevation 180° − el), which keeps a pass crossing north
// on a 0..360 rotator in one piece. When neither fits, the track is wrapped
// into the range and swings where it must. Near the zenith the azimuth turns
// fast and may be followed either way round; every candidate is flown on a
// rotator model that turns at a limited speed, and the one whose largest
// pointing error is least is kept.
#include <vector>

#include "engine/time_base.h"
#include "tracking/rot_client.h"
#include "tracking/rotator_limits.h"

namespace orbilo {

struct SkySample {
    JulianDate time = 0.0;
    double azDeg = 0.0;  // 0..360 from north through east
    double elDeg = 0.0;  // geometric
};

class RotatorPath {
public:
    RotatorPath() = default;
    // samples in time order, every few seconds over the part to follow.
    RotatorPath(const std::vector<SkySample>& samples, const RotatorLimits& limits, double slewDegPerSec = 6.0);

    bool empty() const { return reference_.empty(); }
    bool flipped() const { return flipped_; }
    // Where to point for the satellite at (azDeg, elDeg) at time t: the same
    // direction, given the way this path goes, inside the limits.
    RotatorPosition pointAt(JulianDate t, double azDeg, double elDeg) const;
    // The position at the start of the path, to wait at before the pass.
    RotatorPosition start() const { return reference_.empty() ? RotatorPosition{} : reference_.front().position; }
    // The largest pointing error of the rotator model along the chosen way, degrees.
    double worstErrorDeg() const { return worstErrorDeg_; }

private:
    struct Point {
        JulianDate time;
        RotatorPosition position;
    };
    double referenceAz(JulianDate t) const;

    std::vector<Point> reference_;
    RotatorLimits limits_;
    bool flipped_ = false;
    double worstErrorDeg_ = 0.0;
};

// The angle between two directions given as azimuth and elevation (degrees),
// elevations above 90 read as over the top.
double separationDeg(const RotatorPosition& a, const RotatorPosition& b);

}  // namespace orbilo
