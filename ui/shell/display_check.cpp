#include "ui/shell/display_check.h"

#include <cstdlib>
#include <string_view>

namespace orbilo {

namespace {
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

std::string displayProblem() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string_view chosen = platform ? platform : "";
    // Platforms that draw without a window system always work.
    if (!chosen.empty() && chosen.substr(0, 3) != "xcb" && chosen.substr(0, 7) != "wayland") return {};
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return {};
    return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start orbilo in a desktop "
           "session, or save a picture of the window with orbilo --screenshot FILE.png";
}

}  // namespace orbilo
