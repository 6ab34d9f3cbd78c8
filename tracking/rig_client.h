#pragma once
// The radio daemon's commands this program uses, over one DaemonLink:
// frequency and mode of the receive side, the transmit side through split
// (the second VFO), and the CTCSS tone.
#include <optional>
#include <string>

#include "tracking/daemon_link.h"

namespace orbilo {

class RigClient {
public:
    explicit RigClient(DaemonAddress address, LinkTimeouts timeouts = {}) : link_(std::move(address), timeouts) {}
    DaemonLink& link() { return link_; }

    DaemonReply setFrequency(double hz);                       // whole hertz
    DaemonReply readFrequency(std::optional<double>& hz);
    DaemonReply setMode(const std::string& mode);              // the radio's own passband
    DaemonReply setSplit(bool on);                             // transmit on the second VFO
    DaemonReply setSplitFrequency(double hz);
    DaemonReply readSplitFrequency(std::optional<double>& hz);
    DaemonReply setSplitMode(const std::string& mode);
    DaemonReply setCtcssTone(double hz);                       // 0 for none

private:
    DaemonReply readNumber(const char* command, const char* key, std::optional<double>& out);

    DaemonLink link_;
};

// The radio mode for a transmitter list's mode: "FM", "USB", "LSB", "CW" or
// "AM" as they are, FM for the audio-tone data modes (AFSK, GMSK, FSK, APRS,
// SSTV), USB for the phase-shift ones (BPSK, PSK); empty when there is none
// to set. Only these names are ever sent.
std::string radioModeFor(const std::string& listMode);

}  // namespace orbilo
