#pragma once
// The radio and rotator settings dialog without the toolkit: the settings
// as the dialog's fields show them, and the fields read back. Numbers take
// "." or "," as the decimal separator.
#include <optional>
#include <string>

#include "tracking/station_settings.h"

namespace orbilo {

struct RadioSettingsForm {
    std::string interval, frequencyTolerance;
    std::string frequencyRanges;  // MHz, "144-146; 430-440"; empty: any frequency
    std::string minElevation, lead, rotatorTolerance;
    bool parkAt = false;  // otherwise the rotator's own park command
    std::string parkAz, parkEl;
    bool limitsByHand = false;  // otherwise as the daemon reports them
    std::string minAz, maxAz, minEl, maxEl;
};

RadioSettingsForm radioSettingsForm(const StationSettings& settings);

// The fields read into out, which keeps the addresses. The message to show
// when a field cannot be used; empty when out was filled.
std::optional<std::string> readRadioSettingsForm(const RadioSettingsForm& form, StationSettings& out);

}  // namespace orbilo
