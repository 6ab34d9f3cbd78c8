#pragma once
// A satellite's transmitter, transceiver or transponder as the public
// transmitter lists give it: frequencies in Hz on the satellite, each absent
// where the list has none (a beacon has no uplink; a transponder gives both
// edges of its passbands).
#include <optional>
#include <string>

namespace orbilo {

struct Transmitter {
    std::string uuid;  // the key: unique in a list
    int noradId = 0;
    std::string description;
    std::string type;  // "Transmitter", "Transceiver" or "Transponder"
    std::optional<double> uplinkLowHz, uplinkHighHz;
    std::optional<double> downlinkLowHz, downlinkHighHz;
    std::string mode;        // the downlink's, e.g. "FM", "USB", "CW"
    std::string uplinkMode;  // empty: the same as the downlink's
    bool invert = false;     // a transponder that mirrors its passband
    bool alive = true;
    std::string status = "active";  // "active", "inactive" or "invalid"
    std::optional<double> ctcssHz;  // the tone an FM uplink needs, e.g. 67.0
    bool editedByHand = false;      // updates from a list leave it alone

    // A passband on both sides: the user tunes across it.
    bool isLinearTransponder() const {
        return uplinkLowHz && uplinkHighHz && downlinkLowHz && downlinkHighHz && *uplinkHighHz > *uplinkLowHz &&
               *downlinkHighHz > *downlinkLowHz;
    }
    bool operator==(const Transmitter&) const = default;
};

// Empty when the transmitter can be stored; otherwise why not: it needs a
// uuid, a catalogue number above 0, at least one frequency, frequencies
// above 0 with low ≤ high, and a CTCSS tone within 60–260 Hz.
std::string transmitterProblem(const Transmitter& t);

}  // namespace orbilo
