#pragma once
// Whether the program can open a window here, asked before the toolkit
// starts (which would otherwise abort with a message about its plugins).
#include <string>

namespace orbilo {

// Empty when a window can be opened (a display or a non-windowing platform
// such as offscreen); else one line saying what is missing and what to do.
std::string displayProblem();

// True when windows reach a screen that a person looks at: a window system,
// not a platform that draws without one.
bool windowsAreSeen();

}  // namespace orbilo
