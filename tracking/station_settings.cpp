/*
 * Hands the stored station settings to the radio and rotator controllers in the form each takes,
 * converts frequency ranges between text in MHz and values in Hz, and checks the settings before
 * use. Parsing is all or nothing: one bad range refuses the whole text. The check stops at the
 * first problem, and its range messages are built from the same constants it tests against, so
 * limits and wording change together.
 */
#include "tracking/station_settings.h"

#include "tracking/daemon_link.h"
#include "tracking/daemon_number.h"

namespace orbilo {

namespace {

// 0.2, 60, 435.25: as few decimals as the number needs, to at most the given ones.
std::string shortNumber(double value, int decimals = 1) {
    std::string text = daemonNumber(value, decimals);
    // Only digits after a point are trimmed: "60.0" becomes "60." and then "60", where the loop
    // ends, so the zero of 60 itself survives.
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        const bool point = text.back() == '.';
        text.pop_back();
        if (point) break;
    }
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
    s.limits = frequencyRanges;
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

std::optional<std::vector<FrequencyRange>> parseFrequencyRanges(std::string_view text) {
    std::vector<FrequencyRange> ranges;
    auto trimmed = [](std::string_view t) {
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
        return t;
    };
    auto megahertz = [&](std::string_view t) -> std::optional<double> {
        std::string number(trimmed(t));
        for (char& c : number)
            if (c == ',') c = '.';
        const std::optional<double> mhz = parseDaemonNumber(number);
        // The negated comparison refuses NaN along with zero and negative numbers.
        if (!mhz || !(*mhz > 0.0)) return std::nullopt;
        return *mhz * 1e6;
    };
    // Blank text skips the loop and gives an empty list, not a failure. A semicolon at the end is
    // accepted for the same reason, but an empty part between two semicolons has no dash and is
    // refused.
    while (!trimmed(text).empty()) {
        const size_t end = text.find(';');
        const std::string_view part = text.substr(0, end);
        // Cuts the part and its semicolon off the front: "144-146; 430-440" leaves " 430-440",
        // whose spaces megahertz trims. The last part has no semicolon and takes the whole rest.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const size_t dash = part.find('-');
        if (dash == std::string_view::npos) return std::nullopt;
        const auto low = megahertz(part.substr(0, dash)), high = megahertz(part.substr(dash + 1));
        // The upper end must be strictly greater, so both "146-144" and "145-145" are refused.
        if (!low || !high || !(*high > *low)) return std::nullopt;
        ranges.push_back({*low, *high});
    }
    return ranges;
}

std::string frequencyRangesText(const std::vector<FrequencyRange>& ranges) {
    std::string text;
    // Six decimals of a megahertz reach down to 1 Hz; 435250000 Hz is written as 435.25.
    for (const FrequencyRange& r : ranges)
        text += (text.empty() ? "" : "; ") + shortNumber(r.lowHz / 1e6, 6) + "-" + shortNumber(r.highHz / 1e6, 6);
    return text;
}

std::string stationSettingsProblem(const StationSettings& s) {
    if (!parseDaemonAddress(s.rigAddress, kRigDaemonPort))
        return "The radio daemon's address is not HOST:PORT (such as localhost:4532).";
    if (!parseDaemonAddress(s.rotAddress, kRotDaemonPort))
        return "The rotator daemon's address is not HOST:PORT (such as localhost:4533).";
    // Both ends of a range are allowed. NaN fails the comparisons in contains and is reported as
    // out of range, here and in the checks below.
    if (!kIntervalRange.contains(s.intervalSeconds)) return outside("The interval", kIntervalRange, "seconds");
    if (!kFrequencyToleranceRange.contains(s.frequencyToleranceHz))
        return outside("The frequency tolerance", kFrequencyToleranceRange, "Hz");
    if (!kRotatorToleranceRange.contains(s.rotatorToleranceDeg))
        return outside("The rotator tolerance", kRotatorToleranceRange, "degrees");
    if (!kMinElevationRange.contains(s.minElevationDeg))
        return outside("The minimum elevation", kMinElevationRange, "degrees");
    if (!kLeadRange.contains(s.leadMinutes)) return outside("The lead time", kLeadRange, "minutes");
    // Checked before the park position, which is then measured against limits already known to be
    // usable.
    if (s.limits) {
        if (const std::string problem = rotatorLimitsProblem(*s.limits); !problem.empty())
            return "The rotator's limits cannot be used: " + problem + ".";
    }
    if (s.park) {
        // With no limits set by hand, the daemon's are not known here, so the park position is
        // held only to the widest span that rotatorLimitsProblem accepts.
        if (const std::string problem = parkProblem(*s.park, s.limits.value_or(RotatorLimits{-360, 720, -10, 180}));
            !problem.empty())
            return "The park position must lie inside the rotator's limits.";
    }
    return {};
}

}  // namespace orbilo
