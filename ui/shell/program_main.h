#pragma once
// The program: reads the command line, starts the frame and runs it.
namespace orbilo {

int runOrbilo(int argc, char** argv);

}  // namespace orbilo
