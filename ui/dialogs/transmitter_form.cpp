/*
 * Converts a transmitter to the texts of its form and back, and prepares transmitters for a choice
 * list. Frequencies are kept in hertz and typed in MHz, with an empty text standing for no value.
 * Reading a form works on a copy, stops at the first problem with a message for the user, and
 * replaces the caller's transmitter only when all checks have passed. Hand-made transmitters can
 * get a random identifier here.
 */
#include "ui/dialogs/transmitter_form.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "ui/dialogs/number_text.h"

namespace orbilo {

namespace {

bool blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A typed frequency in MHz as whole hertz; the message when it is none.
std::optional<std::string> readMegahertz(const std::string& text, const char* what, std::optional<double>& hz) {
    hz.reset();
    if (blank(text)) return std::nullopt;
    const std::optional<double> mhz = parseDoubleField(text);
    // Written as "not above zero" so that a NaN would be refused too. The upper limit is 1e6 MHz.
    if (!mhz || !(*mhz > 0.0) || *mhz > 1e6) return std::string("The ") + what + " is not a frequency in MHz.";
    // Rounding removes the residue of the decimal fraction, so equal typed edges compare equal
    // later: 145.825 becomes 145825000.
    hz = std::round(*mhz * 1e6);
    return std::nullopt;
}

std::string optionalMegahertz(const std::optional<double>& hz) { return hz ? megahertzText(*hz) : std::string(); }

}  // namespace

std::string megahertzText(double hz) {
    // Six decimals reach down to one hertz. Trailing zeros go, but three decimals stay: 145800000
    // gives "145.800" and 145962500 gives "145.9625".
    std::string text = fixedText(hz / 1e6, 6);
    const size_t point = text.find('.');
    while (point != std::string::npos && text.size() > point + 4 && text.back() == '0') text.pop_back();
    return text;
}

TransmitterForm transmitterForm(const Transmitter& t) {
    TransmitterForm f;
    f.description = t.description;
    // An empty type leaves the form's initial one in place.
    if (!t.type.empty()) f.type = t.type;
    f.mode = t.mode;
    f.uplinkMode = t.uplinkMode;
    f.downlinkLow = optionalMegahertz(t.downlinkLowHz);
    f.downlinkHigh = optionalMegahertz(t.downlinkHighHz);
    f.uplinkLow = optionalMegahertz(t.uplinkLowHz);
    f.uplinkHigh = optionalMegahertz(t.uplinkHighHz);
    if (t.ctcssHz) f.ctcss = fixedText(*t.ctcssHz, 1);
    f.invert = t.invert;
    f.active = isActiveTransmitter(t);
    return f;
}

std::optional<std::string> readTransmitterForm(const TransmitterForm& form, Transmitter& out) {
    // Starting from the existing transmitter keeps what the form does not carry, such as the uuid.
    Transmitter t = out;
    t.description = trimmed(form.description);
    if (t.description.empty()) return "Please enter a description.";
    t.type = form.type;
    t.mode = trimmed(form.mode);
    t.uplinkMode = trimmed(form.uplinkMode);
    const std::pair<const std::string*, std::optional<double>*> fields[] = {
        {&form.downlinkLow, &t.downlinkLowHz}, {&form.downlinkHigh, &t.downlinkHighHz},
        {&form.uplinkLow, &t.uplinkLowHz}, {&form.uplinkHigh, &t.uplinkHighHz}};
    // In the order of fields above, since one index serves both.
    const char* names[] = {"downlink frequency", "downlink's upper edge", "uplink frequency", "uplink's upper edge"};
    for (size_t i = 0; i < std::size(fields); ++i)
        if (auto message = readMegahertz(*fields[i].first, names[i], *fields[i].second)) return message;
    // The order of these checks matters: the comparisons of the edges below dereference the lower
    // one, which the checks before them have shown to be there. Equal edges pass.
    if (!t.downlinkLowHz && !t.uplinkLowHz) return "Please enter a downlink or an uplink frequency.";
    if (t.downlinkHighHz && !t.downlinkLowHz) return "The downlink's upper edge needs its lower edge.";
    if (t.uplinkHighHz && !t.uplinkLowHz) return "The uplink's upper edge needs its lower edge.";
    if (t.downlinkHighHz && *t.downlinkHighHz < *t.downlinkLowHz) return "The downlink's upper edge lies below its lower edge.";
    if (t.uplinkHighHz && *t.uplinkHighHz < *t.uplinkLowHz) return "The uplink's upper edge lies below its lower edge.";
    t.ctcssHz.reset();
    if (!blank(form.ctcss)) {
        const std::optional<double> tone = parseDoubleField(form.ctcss);
        if (!tone || *tone < 60.0 || *tone > 260.0) return "The CTCSS tone must lie from 60 to 260 Hz (67.0 for the ISS).";
        // Kept to a tenth of a hertz, as the form shows it: 88.54 becomes 88.5.
        t.ctcssHz = std::round(*tone * 10.0) / 10.0;
    }
    t.invert = form.invert;
    t.alive = form.active;
    // Set together with alive, so that isActiveTransmitter agrees with the check box. Any other
    // status text the transmitter had is replaced.
    t.status = form.active ? "active" : "inactive";
    // The last check sees the finished record; its answer has to read on after "The transmitter
    // has".
    if (const std::string problem = transmitterProblem(t); !problem.empty()) return "The transmitter has " + problem + ".";
    out = std::move(t);
    return std::nullopt;
}

std::string newTransmitterUuid() {
    std::random_device source;
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string uuid;
    for (int i = 0; i < 32; ++i) {
        // Hyphens go before these digits, which gives groups of 8, 4, 4, 4 and 12.
        if (i == 8 || i == 12 || i == 16 || i == 20) uuid += '-';
        int n = nibble(source);
        if (i == 12) n = 4;                // version 4: random
        // Keeps the two low bits, so the digit is 8, 9, a or b: 14 becomes 10, written "a".
        if (i == 16) n = 8 | (n & 3);      // the variant of RFC 4122
        uuid += kHex[n];
    }
    return uuid;
}

bool isActiveTransmitter(const Transmitter& t) { return t.alive && t.status == "active"; }

std::vector<Transmitter> transmittersForChoice(std::vector<Transmitter> transmitters) {
    // Active ones come first, and within both groups the given order stays. The list was taken by
    // value, so the caller's copy is not reordered.
    std::stable_partition(transmitters.begin(), transmitters.end(), isActiveTransmitter);
    return transmitters;
}

// Builds one line from the values that are there, for example "Voice · FM · down 437.800 · up
// 145.990 MHz". The unit stands once, after both directions, and the uuid stands in for an empty
// description.
std::string transmitterChoiceText(const Transmitter& t) {
    std::string text = t.description.empty() ? t.uuid : t.description;
    if (!t.mode.empty()) text += " \u00b7 " + t.mode;
    if (t.downlinkLowHz) text += " \u00b7 down " + megahertzText(*t.downlinkLowHz);
    // An upper edge equal to the lower one is a single frequency and is not repeated.
    if (t.downlinkHighHz && t.downlinkHighHz != t.downlinkLowHz) text += "\u2013" + megahertzText(*t.downlinkHighHz);
    if (t.uplinkLowHz) text += " \u00b7 up " + megahertzText(*t.uplinkLowHz);
    if (t.uplinkHighHz && t.uplinkHighHz != t.uplinkLowHz) text += "\u2013" + megahertzText(*t.uplinkHighHz);
    if (t.downlinkLowHz || t.uplinkLowHz) text += " MHz";
    if (t.ctcssHz) text += " \u00b7 CTCSS " + fixedText(*t.ctcssHz, 1) + " Hz";
    if (!isActiveTransmitter(t)) text += " (inactive)";
    return text;
}

}  // namespace orbilo
