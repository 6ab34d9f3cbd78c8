/*
 * Imports an element file into the program state's satellites and saves them as soon as the file
 * could be opened. The two entry points differ in the ImportMessages object they pass to
 * importElementFile: one writes to standard error, the other shows message boxes.
 */
#include "ui/shell/import_command.h"

#include <algorithm>
#include <cstdio>

#include "engine/message_box.h"
#include "store/element_import.h"
#include "store/file_io.h"
#include "store/sat_db.h"
#include "ui/state/program_state.h"

namespace orbilo {

namespace {
// Each line of a message on its own (blank ones left out).
struct StandardErrorImportMessages : ImportMessages {
    void finished(const ImportResult&, const std::string& text) override {
        // Cuts the text at its line breaks: for "a", a blank line and "b" (4 characters), start
        // goes 0, 2, 3, 5, printing "a", skipping the empty piece and printing "b". At the last
        // line find gives npos, which min turns into the text's size.
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            if (end > start) std::fprintf(stderr, "orbilo: %.*s\n", static_cast<int>(end - start), text.data() + start);
            start = end + 1;
        }
    }
    void databaseFull(const ImportResult&, const std::string& text) override {
        std::fprintf(stderr, "orbilo: %s\n", text.c_str());
    }
};
void tellImport(const std::string& text) {
    MessageRequest request;
    request.caption = "TLE Import";
    request.text = text;
    showMessage(request);
}

struct MessageBoxImportMessages : ImportMessages {
    void finished(const ImportResult&, const std::string& text) override { tellImport(text); }
    void databaseFull(const ImportResult&, const std::string& text) override {
        tellImport(text);
        // Also on standard error, unless the message went there already.
        if (messageBoxHandlerInstalled()) std::fprintf(stderr, "orbilo: %s\n", text.c_str());
    }
};

}  // namespace

void importElementFileWithMessages(ProgramState& state, const std::string& path) {
    MessageBoxImportMessages messages;
    // The order matters: a file that was not opened returns before any save, so the warning below
    // is reached just when an opened file's satellites could not be saved.
    if (!importElementFile(state.satDb(), path, messages).opened || state.saveSatellites()) return;
    showMessage({"TLE Import", satellitesNotSavedText(), MessageIcon::Warning});
}

std::string satellitesNotSavedText() {
    return "The satellites could not be saved to " + dataFilePath(kSatDBFileName) +
           "; the program tries again when it ends.";
}

ImportResult importElementFileFromCommandLine(ProgramState& state, const std::string& path) {
    StandardErrorImportMessages messages;
    const ImportResult result = importElementFile(state.satDb(), path, messages);
    if (result.opened) state.saveSatellites();  // an import is never lost
    return result;
}

}  // namespace orbilo
