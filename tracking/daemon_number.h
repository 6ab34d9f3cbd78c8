#pragma once
// Numbers in daemon commands and answers: "." whatever the locale.
#include <optional>
#include <string>
#include <string_view>

namespace orbilo {

// value with the given decimals, e.g. "145800000" or "123.40".
std::string daemonNumber(double value, int decimals);
// The whole text as a number; empty when it is none.
std::optional<double> parseDaemonNumber(std::string_view text);

}  // namespace orbilo
