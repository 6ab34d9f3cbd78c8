#pragma once
// The element file of a command, read the same way by every command.
#include <functional>
#include <string>

#include "engine/element_file.h"

namespace orbilo::cli {

// Reads the file group by group. The header line (when not null) is printed
// before the first group; a group whose element lines do not parse is
// reported on standard error with its line number and name; a group whose
// checksum digits do not match gets a warning there and is used; every other group
// goes to onSatellite, which returns false when that satellite had a problem
// of its own (already reported). Returns the exit status: 0; 1 when a group
// did not parse or onSatellite returned false; 2 when the file cannot be read
// (reported as an error of the FILE argument).
int forEachSatellite(const std::string& command, const std::string& path, const char* header,
                     const std::function<bool(const ElementGroup&)>& onSatellite);

// Why a satellite has no position, for a propagation status other than ok.
const char* noPositionReason(int propagateStatus);

}  // namespace orbilo::cli
