#include "ui/shell/display_check.h"

#include <cstdlib>
#include <string_view>

namespace orbilo {

namespace {
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Platforms that draw without a window system.
bool windowlessPlatform() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string_view chosen = platform ? platform : "";
    return !chosen.empty() && chosen.substr(0, 3) != "xcb" && chosen.substr(0, 7) != "wayland";
}

}  // namespace

std::string displayProblem() {
    // Platforms that draw without a window system always work.
    if (windowlessPlatform()) return {};
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return {};
    return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start orbilo in a desktop "
           "session, or save a picture of the window with orbilo --screenshot FILE.png";
}

bool windowsAreSeen() { return !windowlessPlatform() && displayProblem().empty(); }

}  // namespace orbilo
