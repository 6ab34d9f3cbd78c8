#pragma once
// orbilo --update: the element update without a window, for scripts and
// timers. Reads the sources of the data folder, applies what they give to
// the satellite database, saves it, and prints one summary line per source.
#include <string>
#include <vector>

#include "ui/shell/element_download.h"

namespace orbilo {

// Downloads the sources and waits for them in a local event loop (an
// application object must exist).
std::vector<SourceResult> downloadElementSources(const std::vector<std::string>& urls, const DownloadLimits& limits);

// The whole command: 0 when every source succeeded, 1 otherwise. The data
// folder of the system services must be set; creates its own core
// application, so no display is needed.
int runElementUpdateCommand(int argc, char** argv, bool addNew, const DownloadLimits& limits);

}  // namespace orbilo
