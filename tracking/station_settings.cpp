#include "tracking/station_settings.h"

#include "tracking/daemon_link.h"
#include "tracking/daemon_number.h"

namespace orbilo {

namespace {

// 0.2, 60, 10000: as few decimals as the number needs.
std::string shortNumber(double value) {
    std::string text = daemonNumber(value, 1);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text;
}

std::string outside(const char* what, const SettingRange& range, const char* unit) {
    return std::string(what) + " must lie from " + shortNumber(range.low) + " to " + shortNumber(range.high) + " " +
           unit + ".";
}

}  // namespace

RigSettings StationSettings::rig() const {
    RigSettings s;
    s.intervalSeconds = intervalSeconds;
    s.toleranceHz = frequencyToleranceHz;
    return s;
}

RotatorSettings StationSettings::rotator() const {
    RotatorSettings s;
    s.minElevationDeg = minElevationDeg;
    s.leadMinutes = leadMinutes;
    s.toleranceDeg = rotatorToleranceDeg;
    s.park = park;
    return s;
}

std::string stationSettingsProblem(const StationSettings& s) {
    if (!parseDaemonAddress(s.rigAddress, kRigDaemonPort))
        return "The radio daemon's address is not HOST:PORT (such as localhost:4532).";
    if (!parseDaemonAddress(s.rotAddress, kRotDaemonPort))
        return "The rotator daemon's address is not HOST:PORT (such as localhost:4533).";
    if (!kIntervalRange.contains(s.intervalSeconds)) return outside("The interval", kIntervalRange, "seconds");
    if (!kFrequencyToleranceRange.contains(s.frequencyToleranceHz))
        return outside("The frequency tolerance", kFrequencyToleranceRange, "Hz");
    if (!kRotatorToleranceRange.contains(s.rotatorToleranceDeg))
        return outside("The rotator tolerance", kRotatorToleranceRange, "degrees");
    if (!kMinElevationRange.contains(s.minElevationDeg))
        return outside("The minimum elevation", kMinElevationRange, "degrees");
    if (!kLeadRange.contains(s.leadMinutes)) return outside("The lead time", kLeadRange, "minutes");
    if (s.limits) {
        if (const std::string problem = rotatorLimitsProblem(*s.limits); !problem.empty())
            return "The rotator's limits cannot be used: " + problem + ".";
    }
    if (s.park) {
        if (const std::string problem = parkProblem(*s.park, s.limits.value_or(RotatorLimits{-360, 720, -10, 180}));
            !problem.empty())
            return "The park position must lie inside the rotator's limits.";
    }
    return {};
}

}  // namespace orbilo
