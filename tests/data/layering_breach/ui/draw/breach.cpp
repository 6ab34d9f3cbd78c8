// A drawing file that reaches into the shell and the program state.
#include "ui/shell/main_frame.h"
#include "store/app_state.h"
