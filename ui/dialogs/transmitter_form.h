#pragma once
// The transmitter dialogs without the toolkit: one transmitter's fields as
// the dialog shows them and back, and the texts of the transmitter choice.
// Frequencies are typed in MHz, the CTCSS tone in Hz; "." or "," is the
// decimal separator.
#include <optional>
#include <string>
#include <vector>

#include "store/transmitter.h"

namespace orbilo {

struct TransmitterForm {
    std::string description;
    std::string type = "Transmitter";  // Transmitter, Transceiver or Transponder
    std::string mode, uplinkMode;
    std::string downlinkLow, downlinkHigh, uplinkLow, uplinkHigh;  // MHz; empty for none
    std::string ctcss;                                             // Hz; empty for none
    bool invert = false;
    bool active = true;  // alive and "active"; otherwise "inactive"
};

TransmitterForm transmitterForm(const Transmitter& t);

// The form read into out, which keeps what the form does not show (the
// uuid, the catalogue number). The message to show when a field cannot be
// used; empty when out was filled.
std::optional<std::string> readTransmitterForm(const TransmitterForm& form, Transmitter& out);

// A new transmitter's uuid: 128 random bits in the usual 8-4-4-4-12 form.
std::string newTransmitterUuid();

// Alive and listed as active.
bool isActiveTransmitter(const Transmitter& t);
// The satellite's transmitters for a choice: the active ones first, each
// group in the list's order.
std::vector<Transmitter> transmittersForChoice(std::vector<Transmitter> transmitters);
// "FM voice repeater · FM · down 437.800 · up 145.990 MHz", with
// "(inactive)" for one that is not active.
std::string transmitterChoiceText(const Transmitter& t);

// "437.800", "435.1505": MHz with three decimals at least and no more than
// whole hertz need.
std::string megahertzText(double hz);

}  // namespace orbilo
