#include "passes/horizon_crossing.h"

#include <cmath>
#include <limits>

#include "engine/constants.h"

namespace orbilo {

namespace {

double findHorizonGeometricElevation() {
    double below = -0.02, above = 0.0;  // radians
    while (above - below > 1e-12) {
        const double mid = (below + above) / 2;
        (refractedElevation(mid) >= 0 ? above : below) = mid;
    }
    return above;
}

// Refraction (radians) of an apparent elevation (radians, not negative),
// near enough for interpolating: 34.5 minutes of arc at the horizon, half
// of that 2.5 degrees up.
double refractionOfApparent(double apparent) {
    constexpr double kAtHorizon = 34.5 / 60 * kDegree;
    constexpr double kHalfAt = 2.5 * kDegree;
    return kAtHorizon / (1 + apparent / kHalfAt);
}

}  // namespace

JulianDate interpolateZero(const JulianDate (&times)[3], const double (&values)[3], int known) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double v0 = values[0], v1 = values[1], v2 = values[2];
    if (known >= 3 && v0 != v1 && v1 != v2 && v0 != v2) {
        // Relative to the newest time, so that the products keep their digits.
        const double t1 = times[1] - times[0], t2 = times[2] - times[0];
        const double d = t1 * v0 * v2 / ((v1 - v0) * (v1 - v2)) + t2 * v0 * v1 / ((v2 - v0) * (v2 - v1));
        if (std::isfinite(d)) return times[0] + d;
    }
    if (v0 != v1) {
        const double d = -v0 * (times[1] - times[0]) / (v1 - v0);
        if (std::isfinite(d)) return times[0] + d;
    }
    return nan;
}

double horizonGeometricElevation() {
    static const double horizon = findHorizonGeometricElevation();
    return horizon;
}

double elevationAcrossHorizon(double reported) {
    const double horizon = horizonGeometricElevation();
    if (reported < 0) return reported - horizon;
    return reported - refractionOfApparent(reported) + refractionOfApparent(0);
}

}  // namespace orbilo
