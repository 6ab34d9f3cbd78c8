#pragma once
// The program's version, shown by the About box and by --version.

namespace orbilo {

constexpr const char* kProgramVersion = "1.3";

}  // namespace orbilo
