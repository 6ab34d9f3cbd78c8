#pragma once
// The element update, from the menu and from the command line. Both read
// the sources of the data folder, download them, apply what they give to the
// satellite database, save it at once when it changed, and sum up each
// source in one line.
#include <string>
#include <vector>

#include "ui/platform/element_download.h"

class QWidget;

namespace orbilo {

class ProgramState;

// Downloads the sources and waits for them in a local event loop (an
// application object must exist).
std::vector<SourceResult> downloadElementSources(const std::vector<std::string>& urls, const DownloadLimits& limits);

// "Update Elements...": the question with "Add new satellites", the progress
// dialog, then the summary in a message box. When satellites changed the
// database is saved and the change announced.
void runElementUpdateDialogs(ProgramState& state, QWidget* parent, const DownloadLimits& limits);

// orbilo --update, without a window: 0 when every source succeeded, 1 otherwise. The data
// folder of the system services must be set; creates its own core
// application, so no display is needed.
int runElementUpdateCommand(int argc, char** argv, bool addNew, const DownloadLimits& limits);

}  // namespace orbilo
