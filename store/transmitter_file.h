#pragma once
// Transmitter lists as text. JSON: an array of objects with the fields uuid,
// norad_cat_id, description, type, uplink_low, uplink_high, downlink_low,
// downlink_high (Hz, null where absent), mode, uplink_mode, invert, alive,
// status, and this program's own ctcss_hz and edited (set by hand); other
// fields are ignored. CSV: a header line naming the same fields in any order, then one
// transmitter a line, an empty field standing for null.
#include <string>
#include <string_view>
#include <vector>

#include "store/transmitter.h"

namespace orbilo {

struct TransmitterText {
    std::string error;  // why the text as a whole cannot be read; empty when it was
    std::vector<Transmitter> transmitters;
    std::vector<std::string> skipped;  // "entry 4: no uuid", one per entry left out

    bool succeeded() const { return error.empty(); }
};

// Tells JSON from CSV by the first character that is not blank ('[' is JSON).
TransmitterText readTransmitterText(std::string_view text);
TransmitterText readTransmitterJson(std::string_view text);
TransmitterText readTransmitterCsv(std::string_view text);

// The JSON form above, one object a line, in the order given.
std::string writeTransmitterJson(const std::vector<Transmitter>& transmitters);

}  // namespace orbilo
