#pragma once
// What the program keeps of its radio and rotator between runs: where their
// daemons listen and how the controllers step, tolerate and park.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tracking/rig_control.h"
#include "tracking/rot_client.h"
#include "tracking/rotator_control.h"
#include "tracking/rotator_limits.h"

namespace orbilo {

constexpr int kRigDaemonPort = 4532;
constexpr int kRotDaemonPort = 4533;

struct StationSettings {
    std::string rigAddress = "localhost:4532";
    std::string rotAddress = "localhost:4533";
    double intervalSeconds = 1.0;       // of program time between steps
    double frequencyToleranceHz = 10.0;
    std::vector<FrequencyRange> frequencyRanges;  // only these are sent; none: any frequency
    double rotatorToleranceDeg = 1.0;
    double minElevationDeg = 0.0;
    double leadMinutes = 2.0;
    std::optional<RotatorPosition> park;   // empty: the rotator's own park command
    std::optional<RotatorLimits> limits;   // set by hand; empty: as the daemon reports them

    bool operator==(const StationSettings&) const = default;

    RigSettings rig() const;
    RotatorSettings rotator() const;
};

// The ranges the settings are taken from.
struct SettingRange {
    double low, high;
    bool contains(double x) const { return x >= low && x <= high; }
};
constexpr SettingRange kIntervalRange{0.2, 60.0};
constexpr SettingRange kFrequencyToleranceRange{0.0, 10000.0};
constexpr SettingRange kRotatorToleranceRange{0.1, 45.0};
constexpr SettingRange kMinElevationRange{0.0, 90.0};
constexpr SettingRange kLeadRange{0.0, 60.0};

// Frequency ranges in MHz as "144-146; 430-440" ("." or "," before the
// decimals), and back; empty text for none. Empty when the text is no ranges.
std::optional<std::vector<FrequencyRange>> parseFrequencyRanges(std::string_view text);
std::string frequencyRangesText(const std::vector<FrequencyRange>& ranges);

// Empty when the settings can be used; otherwise the first thing wrong,
// as a sentence for a message box.
std::string stationSettingsProblem(const StationSettings& settings);

}  // namespace orbilo
