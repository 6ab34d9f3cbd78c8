#include "ui/shell/import_command.h"

#include <cstdio>

#include "store/element_import.h"
#include "store/sat_db.h"

namespace orbilo {

namespace {
// The line (or OMM record) of each failed group, and its reason when the
// reader knows it.
struct StandardErrorImportMessages : ImportMessages {
    void decodingFailed(const ElementGroup& group, const std::string& text) override {
        std::fprintf(stderr, "orbilo: %s: %s\n", groupPlace(group).c_str(),
                     group.problem.empty() ? text.c_str() : failedGroupMessage(group).c_str());
    }
    void finished(const ImportResult&, const std::string& text) override {
        std::fprintf(stderr, "orbilo: %s\n", text.c_str());
    }
    void databaseFull(const ImportResult&, const std::string& text) override {
        std::fprintf(stderr, "orbilo: %s\n", text.c_str());
    }
};
}  // namespace

bool importElementFileFromCommandLine(SatDB& db, const std::string& path) {
    StandardErrorImportMessages messages;
    if (!importElementFile(db, path, messages).opened) return false;
    db.save();
    return true;
}

}  // namespace orbilo
