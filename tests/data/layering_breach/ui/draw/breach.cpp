// Drawing that reaches for the shell and for the program state.
#include "ui/shell/main_frame.h"
#include "ui/state/program_state.h"
