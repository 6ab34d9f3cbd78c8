#pragma once
// Where "Update Transmitters" fetches transmitter lists: the data folder's
// "obTransmitterSources.txt", one address per line as in the element
// sources file, written with the public transmitter list's export on first
// use.
#include <string>

#include "store/element_sources.h"
#include "store/transmitter_db.h"

namespace orbilo {

inline constexpr const char* kTransmitterSourcesFileName = "obTransmitterSources.txt";

std::string defaultTransmitterSourcesText();
ElementSources loadTransmitterSources();

// A transmitter file imported into the list (JSON or CSV, as
// updateTransmitters reads it); a file that cannot be read is an error.
TransmitterSourceResult importTransmitterFile(TransmitterDB& db, const std::string& path);

}  // namespace orbilo
