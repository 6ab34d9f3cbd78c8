#pragma once
// Adds the satellites of a two-line element file to the satellite database:
// every group that parses is stored selected, keeping the name of a
// satellite already present. The Import button and the program's --import
// both go through here; only where the messages go differs.
#include <functional>
#include <string>

#include "engine/element_file.h"
#include "store/sat_db.h"

namespace orbilo {

struct ImportResult {
    bool opened = false;  // the file could be read
    int imported = 0;     // groups counted, parsed or not (a group the database refused is not)
    int notAdded = 0;     // satellites that parsed but found the database full
};

// onFailure is called for each group whose element lines do not parse.
// When the database is full, the rest of the file is still read to count the
// satellites that could not be added. The views are rebuilt at the end, so
// the first satellite becomes current.
ImportResult importElementFile(SatDBInterface& db, const std::string& path,
                               const std::function<void(const ElementGroup&)>& onFailure);

// Where the messages of an import go; their texts are the same everywhere.
class ImportMessages {
public:
    virtual ~ImportMessages() = default;
    // "Error decoding TLE for %s." for a group whose element lines do not parse.
    virtual void decodingFailed(const ElementGroup& group, const std::string& text) = 0;
    // "%d records imported", after a file that could be read.
    virtual void finished(const ImportResult& result, const std::string& text) = 0;
    // After finished, when satellites found the database full: how many,
    // and why.
    virtual void databaseFull(const ImportResult& result, const std::string& text) = 0;
};

// The import with its messages. A file that cannot be read says nothing.
ImportResult importElementFile(SatDBInterface& db, const std::string& path, ImportMessages& messages);

}  // namespace orbilo
