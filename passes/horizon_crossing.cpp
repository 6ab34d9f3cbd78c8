#include "passes/horizon_crossing.h"

namespace orbilo {

namespace {

// The geometric elevation from which the reported elevation is not negative.
double horizonGeometricElevation() {
    double below = -0.02, above = 0.0;  // radians
    while (above - below > 1e-12) {
        const double mid = (below + above) / 2;
        (refractedElevation(mid) >= 0 ? above : below) = mid;
    }
    return above;
}

}  // namespace

double elevationAcrossHorizon(double reported) {
    static const double horizon = horizonGeometricElevation();
    return reported >= 0 ? reported : reported - horizon;
}

}  // namespace orbilo
