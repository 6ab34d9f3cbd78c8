// A dialog that reaches for the shell.
#include "ui/shell/main_frame.h"
