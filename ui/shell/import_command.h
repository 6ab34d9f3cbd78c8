#pragma once
// Importing an element file: its satellites added to the database, all
// selected, names kept, and the database saved at once, so that an import is
// never lost, however the program ends.
#include <string>

#include "store/element_import.h"

namespace orbilo {

class ProgramState;

// orbilo --import FILE: what was imported and what failed go to standard
// error. The result says whether the file could be read and whether a stop
// cut it short; a failed save is the state's to answer at shut-down.
ImportResult importElementFileFromCommandLine(ProgramState& state, const std::string& path);

// The Import command of a window: the same import, reported in message boxes
// ("TLE Import"), and the database saved at once; a failed save is said too.
void importElementFileWithMessages(ProgramState& state, const std::string& path);

// What the windows say when satellites imported or updated could not be saved.
std::string satellitesNotSavedText();

}  // namespace orbilo
