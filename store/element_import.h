#pragma once
// Adds the satellites of an element file to the satellite database: every
// group that parses is stored selected, keeping the name of a satellite
// already present. The Import button and the program's --import both go
// through here; only where the messages go differs.
#include <functional>
#include <string>

#include "engine/element_file.h"
#include "engine/element_file_tally.h"
#include "store/sat_db.h"

namespace orbilo {

struct ImportResult {
    bool opened = false;   // the file could be read (up to the stop, when stopped)
    bool stopped = false;  // a stop was requested before the end of the file
    int imported = 0;     // satellites stored, new or updated
    int notAdded = 0;     // new satellites that found the database full
    ElementFileTally groups;

    // A file that held no element set imports nothing and is refused as a whole.
    bool refused() const { return opened && !stopped && !groups.heldElementSets(); }
};

// onFailure is called for each group that gives no elements. Satellites
// already in the database are updated however full it is; only new ones can
// find it full, and they are counted. The views are rebuilt at the end, so
// the first satellite becomes current.
ImportResult importElementFile(SatDBInterface& db, const std::string& path,
                               const std::function<void(const ElementGroup&)>& onFailure = {});

// Where the messages of an import go; their texts are the same everywhere.
class ImportMessages {
public:
    virtual ~ImportMessages() = default;
    // After a file that could be read, one message: "3 satellites imported",
    // or "0 satellites imported, 2 groups could not be read:" with the first
    // few of them on the lines below, and after a blank line any lines left
    // over at the end ("Stopped before the end: 3 satellites imported" when a
    // stop cut the file short); or
    // "NAME is not an element file." for a file that held no element set.
    virtual void finished(const ImportResult& result, const std::string& text) = 0;
    // After finished, when satellites found the database full: how many,
    // and why.
    virtual void databaseFull(const ImportResult& result, const std::string& text) = 0;
};

// The import with its messages. A file that cannot be read says nothing.
ImportResult importElementFile(SatDBInterface& db, const std::string& path, ImportMessages& messages);

// The text of ImportMessages::finished.
std::string importSummary(const std::string& path, const ImportResult& result);

}  // namespace orbilo
