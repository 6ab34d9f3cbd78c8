#pragma once
// Importing an element file: its satellites added to the database, all
// selected, names kept, and the database saved at once, so that an import is
// never lost, however the program ends.
#include <string>

namespace orbilo {

class SatDB;

// orbilo --import FILE: what was imported and what failed go to standard
// error. False when the file cannot be read.
bool importElementFileFromCommandLine(SatDB& db, const std::string& path);

// The Import command of a window: the same import, reported in message boxes
// ("TLE Import"), and the database saved at once.
void importElementFileWithMessages(SatDB& db, const std::string& path);

}  // namespace orbilo
