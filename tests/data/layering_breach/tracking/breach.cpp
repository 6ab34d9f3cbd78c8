// A library that reaches for the program state.
#include "ui/state/program_state.h"
