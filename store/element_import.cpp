/*
 * Reads an element file group by group and stores each parsed group in the database as it arrives,
 * counting the outcomes in an ImportResult. The views are rebuilt once at the end, not after each
 * record. The overload with messages runs the same import, then turns the result into text for the
 * finished and databaseFull callbacks.
 */
#include "store/element_import.h"

#include <cstring>
#include <filesystem>

#include "engine/stop_request.h"

namespace orbilo {

namespace {

std::string countOf(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

ImportResult importElementFile(SatDBInterface& db, const std::string& path,
                               const std::function<void(const ElementGroup&)>& onFailure) {
    ImportResult result;
    const bool read = readElementFile(path, [&](const ElementGroup& group) {
        result.groups.add(group);
        if (!group.parsed) {
            // Returning true keeps the reading going, so one bad group does not cost the groups
            // after it.
            if (onFailure) onFailure(group);
            return true;
        }
        SatRecord record;
        // The name is copied as raw bytes, so both arrays must have the same size; a change to
        // either one stops the build here.
        static_assert(sizeof record.name == sizeof group.name);
        std::memcpy(record.name, group.name, sizeof record.name);
        record.elements = group.elements;
        record.selected = 1;
        bool isNew = false;
        if (db.addOrReplace(record, isNew, true)) ++result.imported;
        else ++result.notAdded;  // a new satellite, and no room for it
        return true;
    });
    // The callback above always returns true, so a false result comes from the reader itself. A
    // pending stop request tells a file cut short from one that could not be read.
    result.stopped = !read && stopRequested();
    result.opened = read || result.stopped;
    // Needed after a stop as well, since the records stored before it remain in the database.
    db.rebuildViews();
    return result;
}

std::string importSummary(const std::string& path, const ImportResult& result) {
    const ElementFileTally& groups = result.groups;
    // Checked first, as a file without element sets would otherwise read as "0 satellites
    // imported".
    if (result.refused()) return groups.refusal(std::filesystem::path(path).filename().string()) + ".";
    std::string text = std::string(result.stopped ? "Stopped before the end: " : "") +
                       countOf(result.imported, "satellite", "satellites") + " imported";
    if (groups.unreadable() > 0)
        text += ", " + countOf(groups.unreadable(), "group", "groups") + " could not be read:\n" +
                groups.describedFailures("\n");
    if (!groups.leftover().empty()) text += "\n\n" + groups.leftover();  // apart: it is no group
    return text;
}

ImportResult importElementFile(SatDBInterface& db, const std::string& path, ImportMessages& messages) {
    const ImportResult result = importElementFile(db, path);
    if (result.opened) messages.finished(result, importSummary(path, result));
    if (result.notAdded > 0) {
        messages.databaseFull(result, countOf(result.notAdded, "satellite was", "satellites were") +
                                          " not added: the satellite database is full (" +
                                          std::to_string(SatDB::kMaxRecords) + " satellites).");
    }
    return result;
}

}  // namespace orbilo
