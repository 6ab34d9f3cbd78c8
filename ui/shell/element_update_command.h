#pragma once
// The element update, from the menu and from the command line. Both read
// the sources of the data folder, download them, apply what they give to the
// satellite database, save it at once when it changed, and sum up each
// source in one line.
#include <string>
#include <vector>

#include "store/element_sources.h"
#include "ui/platform/element_download.h"

class QWidget;

namespace orbilo {

class DataFolderLock;
class ProgramState;

// Downloads the sources and waits for them in a local event loop (an
// application object must exist).
std::vector<SourceResult> downloadElementSources(const std::vector<std::string>& urls, const DownloadLimits& limits);

// The downloaded sources applied to the program's satellites: saved at once
// and announced (satellitesChanged) when any source changed them.
struct AppliedUpdate {
    bool allSucceeded = false;  // every source gave element data
    bool saved = true;          // false: the change could not be saved
    std::vector<std::string> summary;  // one line per source
};
AppliedUpdate applyElementUpdate(ProgramState& state, std::vector<SourceResult>& results, bool addNew);

// Why the update cannot start from the folder's sources file (which is
// written with the default sources when missing); empty when it can.
std::string elementSourcesFileProblem(const ElementSources& sources);

// "Update Elements...": the question with "Add new satellites", the progress
// dialog, then the summary in a message box.
void runElementUpdateDialogs(ProgramState& state, QWidget* parent, const DownloadLimits& limits);

// orbilo --update, without a window: 0 when every source succeeded and the
// satellites were saved, 1 otherwise. With the data folder's lock it updates
// the folder's files itself; without it, it hands the update to the program
// that holds the lock and prints what that answers, or says that the folder
// is in use when no program answers. The data folder of the system services
// must be set; creates its own core application, so no display is needed.
int runElementUpdateCommand(int argc, char** argv, const DataFolderLock& lock, bool addNew,
                            const DownloadLimits& limits);

}  // namespace orbilo
