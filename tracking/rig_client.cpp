/*
 * Words the radio's settings as one-line daemon commands and reads frequencies back as numbers.
 * Each call sends one command over the shared link and hands its reply to the caller, who decides
 * what a failure means. radioModeFor() stands apart: it maps list modes to the names setMode() and
 * setSplitMode() send.
 */
#include "tracking/rig_client.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "tracking/daemon_number.h"

namespace orbilo {

DaemonReply RigClient::setFrequency(double hz) { return link_.command("F " + daemonNumber(std::round(hz), 0)); }

DaemonReply RigClient::readNumber(const char* command, const char* key, std::optional<double>& out) {
    DaemonReply reply = link_.command(command);
    // Cleared before the reply is tested, so a failed read cannot leave an older number in the
    // caller's hands.
    out.reset();
    if (!reply.ok()) return reply;
    if (const auto text = reply.value(key)) out = parseDaemonNumber(*text);
    // An answer that is ok but lacks the key or a readable number becomes Garbage, so ok() also
    // means that out is set.
    if (!out) {
        reply.kind = ReplyKind::Garbage;
        reply.detail = std::string("no ") + key + " in the answer";
    }
    return reply;
}

DaemonReply RigClient::readFrequency(std::optional<double>& hz) { return readNumber("f", "Frequency", hz); }

DaemonReply RigClient::setMode(const std::string& mode) { return link_.command("M " + mode + " 0"); }

DaemonReply RigClient::setSplit(bool on) { return link_.command(on ? "S 1 VFOB" : "S 0 VFOA"); }

DaemonReply RigClient::setSplitFrequency(double hz) { return link_.command("I " + daemonNumber(std::round(hz), 0)); }

DaemonReply RigClient::readSplitFrequency(std::optional<double>& hz) { return readNumber("i", "TX Frequency", hz); }

DaemonReply RigClient::setSplitMode(const std::string& mode) { return link_.command("X " + mode + " 0"); }

DaemonReply RigClient::setCtcssTone(double hz) {
    // The daemon takes the tone in tenths of a hertz.
    return link_.command("C " + daemonNumber(std::round(hz * 10.0), 0));
}

std::string radioModeFor(const std::string& listMode) {
    std::string m = listMode;
    // Through unsigned char because std::toupper is undefined for negative values.
    std::transform(m.begin(), m.end(), m.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const char* plain : {"FM", "USB", "LSB", "CW", "AM"})
        if (m == plain) return m;
    if (m == "FMN" || m == "NFM") return "FM";
    for (const char* tones : {"AFSK", "GMSK", "GFSK", "FSK", "APRS", "SSTV", "FFSK", "MSK"})
        if (m.rfind(tones, 0) == 0) return "FM";
    for (const char* phase : {"BPSK", "PSK", "QPSK"})
        if (m.rfind(phase, 0) == 0) return "USB";
    return {};
}

}  // namespace orbilo
