/*
 * Converts numbers to and from daemon text with to_chars and from_chars, which do not consult the
 * locale.
 */
#include "tracking/daemon_number.h"

#include <charconv>
#include <cmath>

namespace orbilo {

std::string daemonNumber(double value, int decimals) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<double> parseDaemonNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // In "12x" end stops before the x, so the text is refused; "inf" and "nan" do parse and fail
    // only on isfinite.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace orbilo
