#include "ui/draw/sky_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/angles.h"
#include "engine/constants.h"

namespace orbilo {

namespace {

// Plot offsets are kept as 16-bit values; larger ones wrap as they would in
// a 16-bit coordinate.
int truncToInt16(double v) {
    if (!std::isfinite(v)) return 0;
    const double wrapped = std::fmod(std::trunc(v), 65536.0);  // exact for whole numbers
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(wrapped) & 0xFFFF));
}

}  // namespace

double turnedLeft(double rotation) { return wrapAngle(rotation + kHalfPi); }
double turnedRight(double rotation) { return wrapAngle(rotation - kHalfPi); }

int skyRadius(const PixelRect& plot) { return std::min(plot.width(), plot.height()) * 85 / 200; }

// The plot is worked out in single precision, in which the scale
// 1.5707963 x 0.6366197832 is exactly 1: the horizon then lies on the circle
// of skyRadius rather than a hair inside it.
PixelPoint skyProject(const PixelRect& plot, const SkyOrientation& orientation, double elevation, double azimuth) {
    const int radius = skyRadius(plot);
    const float e = elevation < 0 ? 0.0f : static_cast<float>(elevation);
    const float r = (static_cast<float>(kHalfPi) - e) * 0.6366197832f * static_cast<float>(radius);
    if (orientation.invertEW) azimuth = -azimuth;
    const float alpha = std::fmod(static_cast<float>(orientation.rotation - azimuth), static_cast<float>(kTwoPi));
    return {(plot.left + plot.right) / 2 + truncToInt16(std::sin(alpha) * r),
            (plot.top + plot.bottom) / 2 - truncToInt16(std::cos(alpha) * r)};
}

SkyDirection greatCirclePoint(const SkyDirection& from, const SkyDirection& to, double f) {
    const double p1[3] = {std::cos(from.azimuth) * std::cos(from.elevation),
                          std::sin(from.azimuth) * std::cos(from.elevation), std::sin(from.elevation)};
    const double p2[3] = {std::cos(to.azimuth) * std::cos(to.elevation), std::sin(to.azimuth) * std::cos(to.elevation),
                          std::sin(to.elevation)};
    const double c = std::clamp(p1[0] * p2[0] + p1[1] * p2[1] + p1[2] * p2[2], -1.0, 1.0);
    const double m = std::acos(c);
    const double theta = f * m;
    const double denominator = std::cos(theta) * std::sin(m) - std::sin(theta) * c;
    // Equal or opposite directions (and rounding near them) leave no plane to
    // turn in: the nearer end stands in for the point.
    if (std::sin(m) < 1e-9 || !(std::fabs(denominator) > 1e-12)) return f < 0.5 ? from : to;

    const double w = std::sin(theta) / denominator;
    double q[3] = {p1[0] + w * p2[0], p1[1] + w * p2[1], p1[2] + w * p2[2]};
    const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    for (double& v : q) v /= length;
    return {std::asin(std::clamp(q[2], -1.0, 1.0)), std::atan2(q[1], q[0])};
}

}  // namespace orbilo
