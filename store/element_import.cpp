#include "store/element_import.h"

#include <cstdio>
#include <cstring>

namespace orbilo {

ImportResult importElementFile(SatDBInterface& db, const std::string& path,
                               const std::function<void(const ElementGroup&)>& onFailure) {
    ImportResult result;
    result.opened = readElementFile(path, [&](const ElementGroup& group) {
        if (!group.parsed) {
            if (onFailure) onFailure(group);
            ++result.imported;
            return true;
        }
        SatRecord record;
        static_assert(sizeof record.name == sizeof group.name);
        std::memcpy(record.name, group.name, sizeof record.name);
        record.elements = group.elements;
        record.selected = 1;
        bool isNew = false;
        if (result.notAdded > 0 || !db.addOrReplace(record, isNew, true)) {
            ++result.notAdded;  // out of room: only counted from here on
            return true;
        }
        ++result.imported;
        return true;
    });
    db.rebuildViews();
    return result;
}

ImportResult importElementFile(SatDBInterface& db, const std::string& path, ImportMessages& messages) {
    char text[128];
    const ImportResult result = importElementFile(db, path, [&](const ElementGroup& group) {
        // "Error decoding TLE for %s.", with the reason when the reader knows it.
        messages.decodingFailed(group, failedGroupMessage(group));
    });
    if (result.opened) {
        std::snprintf(text, sizeof text, "%d records imported", result.imported);
        messages.finished(result, text);
    }
    if (result.notAdded > 0) {
        std::snprintf(text, sizeof text, "%d satellites were not added: the satellite database is full (%d satellites).",
                      result.notAdded, SatDB::kMaxRecords);
        messages.databaseFull(result, text);
    }
    return result;
}

}  // namespace orbilo
