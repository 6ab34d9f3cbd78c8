#pragma once
// Updating the satellite database from downloaded element data. Each source
// is read whole first and applied whole or not at all: satellites already in
// the database get the new elements by catalogue number, keeping their names
// and selection; satellites not yet in it are added, unselected, only when
// asked. A source that is not element data changes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "store/sat_db.h"
#include "store/sat_record.h"

namespace orbilo {

struct SourceResult {
    std::string url;
    std::string error;               // empty when the source gave element data
    std::vector<SatRecord> records;  // the satellites it gave, unselected
    int unreadable = 0;              // its groups that did not give elements
    std::string unreadableList;      // the first few of them, and lines left over at the end
    // Filled in when it is applied:
    bool applied = false;
    int updated = 0;  // satellites in the database that got new elements
    int added = 0;    // satellites added
    int skipped = 0;  // satellites not in the database and not added

    bool succeeded() const { return error.empty(); }
};

// What a downloaded text gives. An HTML page, a document that cannot be read
// or a text without a single element set is an error.
SourceResult readSourceElements(std::string url, std::string_view text);
SourceResult failedSource(std::string url, std::string reason);

// Applies a source that succeeded: every one of its satellites, or, when the
// database refuses one (it is full), none. A source with an error is left
// alone. The views are rebuilt when satellites were added.
void applySource(SatDBInterface& db, SourceResult& source, bool addNew);

// Applies every source in turn; true when each of them succeeded (and there
// was at least one).
bool applySources(SatDBInterface& db, std::vector<SourceResult>& sources, bool addNew);
// True when some source changed the database (and it wants saving).
bool anySourceApplied(const std::vector<SourceResult>& sources);

// "URL: 12 updated, 3 added, 40 not in the database" (and "N unreadable
// (line 4: BROKEN; ...)" when some groups did not parse), or "URL: failed:
// REASON".
std::string sourceSummaryLine(const SourceResult& source);

}  // namespace orbilo
