#pragma once
// orbilo --import FILE: the satellites of an element file added to the
// database, all selected, names kept; the count and each failed group go to
// standard error. The database is saved at once, so that an import is never
// lost, however the program ends.
#include <string>

namespace orbilo {

class SatDB;

// False when the file cannot be read.
bool importElementFileFromCommandLine(SatDB& db, const std::string& path);

}  // namespace orbilo
