#pragma once
// The program: reads the command line, starts the frame with the given
// pages and runs it.
#include "ui/shell/main_frame.h"

namespace orbilo {

int runOrbilo(int argc, char** argv, const PageFactory& pages);

}  // namespace orbilo
