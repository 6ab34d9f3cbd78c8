/*
 * Turns station settings into the texts of the dialog's fields and back. Reading works on a copy:
 * the numbers and frequency ranges are parsed first, then the combined settings are checked as a
 * whole, and only then is the copy assigned to the output. The first problem found ends the
 * reading with its message, so the user sees one at a time.
 */
#include "ui/dialogs/radio_settings_form.h"

#include <initializer_list>

#include "ui/dialogs/number_text.h"

namespace orbilo {

namespace {

// The single place that sets how the numeric fields are written.
std::string shown(double value) { return generalText(value, 10); }

// Fields read as numbers, in order; the message names the first that is none.
struct NumberField {
    // Text and target are references, so both must outlive the readNumbers() call; here they are
    // form members and local variables of the caller.
    const std::string& text;
    const char* name;
    double& value;
};

// Targets before the failing field have already been written, so callers pass members of local
// copies. If the lead time cannot be parsed, the interval is already replaced and the result is
// "The lead time is not a number."
std::optional<std::string> readNumbers(std::initializer_list<NumberField> fields) {
    for (const NumberField& f : fields) {
        const std::optional<double> value = parseDoubleField(f.text);
        if (!value) return std::string("The ") + f.name + " is not a number.";
        f.value = *value;
    }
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
    // Without a stored park position the fields show the default one, which gives the user values
    // to start from when ticking the box. The limits below work the same way.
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
    // Starting from the present settings keeps whatever the form has no field for.
    StationSettings s = out;
    if (auto message = readNumbers({{f.interval, "interval", s.intervalSeconds},
                                    {f.frequencyTolerance, "frequency tolerance", s.frequencyToleranceHz},
                                    {f.minElevation, "minimum elevation", s.minElevationDeg},
                                    {f.lead, "lead time", s.leadMinutes},
                                    {f.rotatorTolerance, "rotator tolerance", s.rotatorToleranceDeg}}))
        return message;
    const auto ranges = parseFrequencyRanges(f.frequencyRanges);
    if (!ranges) return "The frequency ranges are not ranges in MHz such as 144-146; 430-440.";
    s.frequencyRanges = *ranges;
    // Cleared first, so that an unticked box drops a position stored earlier; its fields are then
    // not parsed at all.
    s.park.reset();
    if (f.parkAt) {
        RotatorPosition park;
        if (auto message = readNumbers({{f.parkAz, "park azimuth", park.azDeg}, {f.parkEl, "park elevation", park.elDeg}}))
            return message;
        s.park = park;
    }
    s.limits.reset();
    if (f.limitsByHand) {
        RotatorLimits l;
        if (auto message = readNumbers({{f.minAz, "lowest azimuth", l.minAzDeg},
                                        {f.maxAz, "highest azimuth", l.maxAzDeg},
                                        {f.minEl, "lowest elevation", l.minElDeg},
                                        {f.maxEl, "highest elevation", l.maxElDeg}}))
            return message;
        s.limits = l;
    }
    // Runs last because it judges the settings as a whole, after every field has its new value.
    if (const std::string problem = stationSettingsProblem(s); !problem.empty()) return problem;
    // The only write to out: after any message the caller still has its former settings complete.
    out = s;
    return std::nullopt;
}

}  // namespace orbilo
