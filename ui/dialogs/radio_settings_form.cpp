#include "ui/dialogs/radio_settings_form.h"

#include <tuple>

#include "ui/dialogs/number_text.h"

namespace orbilo {

namespace {

std::string shown(double value) { return generalText(value, 10); }

// One field as a number; the message names it when it is none.
std::optional<std::string> readNumber(const std::string& text, const char* name, double& out) {
    const std::optional<double> value = parseDoubleField(text);
    if (!value) return std::string("The ") + name + " is not a number.";
    out = *value;
    return std::nullopt;
}

}  // namespace

RadioSettingsForm radioSettingsForm(const StationSettings& s) {
    RadioSettingsForm f;
    f.interval = shown(s.intervalSeconds);
    f.frequencyTolerance = shown(s.frequencyToleranceHz);
    f.frequencyRanges = frequencyRangesText(s.frequencyRanges);
    f.minElevation = shown(s.minElevationDeg);
    f.lead = shown(s.leadMinutes);
    f.rotatorTolerance = shown(s.rotatorToleranceDeg);
    f.parkAt = s.park.has_value();
    const RotatorPosition park = s.park.value_or(RotatorPosition{});
    f.parkAz = shown(park.azDeg);
    f.parkEl = shown(park.elDeg);
    f.limitsByHand = s.limits.has_value();
    const RotatorLimits limits = s.limits.value_or(RotatorLimits{});
    f.minAz = shown(limits.minAzDeg);
    f.maxAz = shown(limits.maxAzDeg);
    f.minEl = shown(limits.minElDeg);
    f.maxEl = shown(limits.maxElDeg);
    return f;
}

std::optional<std::string> readRadioSettingsForm(const RadioSettingsForm& f, StationSettings& out) {
    StationSettings s = out;
    const std::tuple<const std::string&, const char*, double&> numbers[] = {
        {f.interval, "interval", s.intervalSeconds},
        {f.frequencyTolerance, "frequency tolerance", s.frequencyToleranceHz},
        {f.minElevation, "minimum elevation", s.minElevationDeg},
        {f.lead, "lead time", s.leadMinutes},
        {f.rotatorTolerance, "rotator tolerance", s.rotatorToleranceDeg}};
    for (const auto& [text, name, value] : numbers)
        if (auto message = readNumber(text, name, value)) return message;
    const auto ranges = parseFrequencyRanges(f.frequencyRanges);
    if (!ranges) return "The frequency ranges are not ranges in MHz such as 144-146; 430-440.";
    s.frequencyRanges = *ranges;
    s.park.reset();
    if (f.parkAt) {
        RotatorPosition park;
        if (auto message = readNumber(f.parkAz, "park azimuth", park.azDeg)) return message;
        if (auto message = readNumber(f.parkEl, "park elevation", park.elDeg)) return message;
        s.park = park;
    }
    s.limits.reset();
    if (f.limitsByHand) {
        RotatorLimits limits;
        const std::tuple<const std::string&, const char*, double&> edges[] = {
            {f.minAz, "lowest azimuth", limits.minAzDeg},
            {f.maxAz, "highest azimuth", limits.maxAzDeg},
            {f.minEl, "lowest elevation", limits.minElDeg},
            {f.maxEl, "highest elevation", limits.maxElDeg}};
        for (const auto& [text, name, value] : edges)
            if (auto message = readNumber(text, name, value)) return message;
        s.limits = limits;
    }
    if (const std::string problem = stationSettingsProblem(s); !problem.empty()) return problem;
    out = s;
    return std::nullopt;
}

}  // namespace orbilo
