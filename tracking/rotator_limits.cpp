/*
 * Checks rotator limits and reads them from the lines of a daemon's state dump. The reader accepts
 * two spellings of each key, collects four values in any order and passes them through the same
 * check, so limits it returns have met every rule there.
 */
#include "tracking/rotator_limits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace orbilo {

std::string rotatorLimitsProblem(const RotatorLimits& l) {
    const double all[] = {l.minAzDeg, l.maxAzDeg, l.minElDeg, l.maxElDeg};
    // Comes first because comparisons with NaN are false, and the range tests below would let it
    // through.
    for (const double v : all)
        if (!std::isfinite(v)) return "a limit that is not a number";
    if (l.minAzDeg < -360.0 || l.maxAzDeg > 720.0) return "an azimuth limit outside -360..720";
    // The small slack forgives rounding in a full turn: -180..180 passes, 0..359 does not. Swapped
    // limits give a negative range and fail here too.
    if (l.maxAzDeg - l.minAzDeg < 360.0 - 1e-9) return "an azimuth range of less than 360 degrees";
    if (l.minElDeg < -10.0 || l.maxElDeg > 180.0) return "an elevation limit outside -10..180";
    if (l.maxElDeg - l.minElDeg < 80.0) return "an elevation range of less than 80 degrees";
    return {};
}

std::optional<RotatorLimits> rotatorLimitsFromDump(const std::vector<std::string>& lines) {
    struct Key {
        std::string_view plain, extended;
        double RotatorLimits::*field;
    };
    static constexpr Key kKeys[] = {{"min_az", "Minimum Azimuth", &RotatorLimits::minAzDeg},
                                    {"max_az", "Maximum Azimuth", &RotatorLimits::maxAzDeg},
                                    {"min_el", "Minimum Elevation", &RotatorLimits::minElDeg},
                                    {"max_el", "Maximum Elevation", &RotatorLimits::maxElDeg}};
    RotatorLimits limits;
    int found = 0;
    for (std::string_view line : lines) {
        for (const Key& key : kKeys) {
            std::string_view value;
            // The separator is part of the match, and substr() cuts short lines without throwing.
            if (line.substr(0, key.plain.size() + 1) == std::string(key.plain) + "=")
                value = line.substr(key.plain.size() + 1);
            else if (line.substr(0, key.extended.size() + 1) == std::string(key.extended) + ":")
                value = line.substr(key.extended.size() + 1);
            else
                continue;
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            // std::from_chars does not skip spaces, hence the loop above. Text after the number is
            // ignored, but a value with no number rejects the whole dump.
            double v = 0.0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            if (ec != std::errc() || end == value.data()) return std::nullopt;
            limits.*key.field = v;
            // One bit for each key by its place in kKeys, so 1, 2, 4 and 8 make 0xf. A repeated
            // key overwrites its value and cannot stand in for a missing one.
            found |= 1 << (&key - kKeys);
        }
    }
    if (found != 0xf || !rotatorLimitsProblem(limits).empty()) return std::nullopt;
    return limits;
}

}  // namespace orbilo
