/*
 * Computes a satellite's horizon circle as map points. footprintRadius gets the angular radius
 * from the altitude; computeFootprint lays the circle in a plane across the line to the sub-point,
 * tilts it by the colatitude and reads longitude and latitude off the result. One half is computed
 * and the other mirrored in longitude.
 */
#include "tracking/footprint.h"

#include <algorithm>
#include <cmath>

#include "engine/angles.h"
#include "engine/constants.h"
#include "tracking/arcsine_table.h"

namespace orbilo {

namespace {

constexpr double kDirectionStep = 0.196349540625;  // 2π / 32

// Cosines and sines of the 32 directions round the horizon circle, the
// angles accumulated by repeated addition.
struct DirectionTable {
    std::array<double, kFootprintPoints> cosines{};
    std::array<double, kFootprintPoints> sines{};
};

const DirectionTable& directions() {
    static const DirectionTable table = [] {
        DirectionTable t;
        double angle = 0.0;
        for (int k = 0; k < kFootprintPoints && angle < kTwoPi; ++k, angle += kDirectionStep) {
            t.cosines[k] = std::cos(angle);
            t.sines[k] = std::sin(angle);
        }
        return t;
    }();
    return table;
}

}  // namespace

double footprintRadius(double altitudeKm) {
    // At an altitude of one Earth radius the ratio is 1/2 and the angle 60°. Raising negative
    // altitudes to 0 keeps the ratio at most 1, where acos is defined.
    return std::acos(kEarthRadiusKm / (kEarthRadiusKm + std::max(altitudeKm, 0.0)));
}

void computeFootprint(const GeoPoint& subPoint, Footprint& out) {
    const DirectionTable& dir = directions();
    const double beta = footprintRadius(subPoint.altitudeKm);
    const double circleRadius = kEarthRadiusKm * std::sin(beta);
    const double planeDistance = kEarthRadiusKm * std::cos(beta);
    const double colatitude = kHalfPi - subPoint.latitudeRad;
    const double cosColat = std::cos(colatitude);
    const double sinColat = std::sin(colatitude);

    for (int k = 0; k <= kFootprintPoints / 2; ++k) {
        // g runs south along the sub-point's meridian and y east. At k = 0 the tilt gives z = R
        // cos(colatitude + beta), the southernmost point.
        const double g = dir.cosines[k] * circleRadius;
        const double y = dir.sines[k] * circleRadius;
        const double x = cosColat * g + sinColat * planeDistance;
        const double z = cosColat * planeDistance - sinColat * g;
        const double dLongitude = std::atan2(y, x);
        const double latitude = tableArcsine(z / kEarthRadiusKm);
        out[k] = {wrapAngle(subPoint.longitudeRad + dLongitude), latitude};
        // Points 0 and 16 lie on the meridian and have no mirror image; k = 1..15 also fill
        // 31..17.
        if (k > 0 && k < kFootprintPoints / 2)
            out[kFootprintPoints - k] = {wrapAngle(subPoint.longitudeRad - dLongitude), latitude};
    }
}

}  // namespace orbilo
