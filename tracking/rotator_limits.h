#pragma once
// How far a rotator turns, in degrees: azimuth from north through east, the
// range possibly wider than a turn (-180..540), and elevation from the
// horizon, to 180 for a rotator that can point over the top ("flip").
#include <optional>
#include <string>
#include <vector>

namespace orbilo {

struct RotatorLimits {
    double minAzDeg = 0.0, maxAzDeg = 360.0;
    double minElDeg = 0.0, maxElDeg = 90.0;

    bool canFlip() const { return maxElDeg >= 179.0; }
    bool operator==(const RotatorLimits&) const = default;
};

// Empty when the limits can be used: a range of at least 360° of azimuth
// within -360..720 and elevation within -10..180 with at least 80° of it.
std::string rotatorLimitsProblem(const RotatorLimits& limits);

// The limits in the lines a rotator daemon's \dump_state answers, in either
// form it writes ("min_az=-180.000000" or "Minimum Azimuth: -180.000000").
// Empty when they are not all there or make no sense.
std::optional<RotatorLimits> rotatorLimitsFromDump(const std::vector<std::string>& lines);

}  // namespace orbilo
