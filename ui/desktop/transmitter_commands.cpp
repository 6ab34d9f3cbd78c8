/*
 * Runs the import and update of the transmitter list from the user's request to the closing
 * message. Both merge into the database first, save it just when a merge added or updated
 * something, and then report one line per source. In an update the downloader hands each arrived
 * source to a reader that merges it and keeps the detailed result; afterwards these are combined
 * with the downloader's own results to cover sources that never reached the reader.
 */
#include "ui/desktop/transmitter_commands.h"

#include <algorithm>

#include "engine/message_box.h"
#include "store/transmitter_sources.h"
#include "ui/dialogs/update_dlg.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/modal_dialog.h"

namespace orbilo {

namespace {

constexpr const char* kImportFilter =
    "Transmitter Lists (*.json;*.csv)|*.json;*.csv|All Files (*.*)|*.*||";

bool changed(const TransmitterSourceResult& r) { return r.error.empty() && (r.merge.added || r.merge.updated); }

// The summary of the sources; false when the list could not be saved.
void tell(const char* caption, const std::vector<TransmitterSourceResult>& results, bool saved) {
    std::string text;
    // No results at all, or one failed source among several, turns the message into a warning.
    bool allRead = !results.empty();
    for (const TransmitterSourceResult& r : results) {
        text += (text.empty() ? "" : "\n") + transmitterSummaryLine(r);
        allRead = allRead && r.error.empty();
    }
    if (!saved) text += "\n\nThe transmitter list " + std::string(kTransmitterFileName) + " could not be saved.";
    showMessage({caption, text, allRead && saved ? MessageIcon::Information : MessageIcon::Warning});
}

}  // namespace

bool importTransmittersWithMessages(QWidget* parent, TransmitterDB& db) {
    const std::optional<std::string> path = askOpenFileName(parent, kImportFilter);
    if (!path) return false;
    const TransmitterSourceResult result = importTransmitterFile(db, *path);
    const bool listChanged = changed(result);
    // The save is skipped when nothing changed, and that counts as saved, so no failure is
    // reported.
    tell("Import Transmitters", {result}, !listChanged || db.save());
    return listChanged;
}

bool updateTransmittersWithMessages(QWidget* parent, TransmitterDB& db, const DownloadLimits& limits) {
    const ElementSources sources = loadTransmitterSources();
    std::string problem = sources.problem;
    if (problem.empty() && sources.urls.empty())
        problem = std::string(kTransmitterSourcesFileName) + " names no source.";
    if (!problem.empty()) {
        showMessage({"Update Transmitters", problem, MessageIcon::Warning});
        return false;
    }
    // Each source is merged as it arrives; one that is no transmitter list changes nothing.
    std::vector<TransmitterSourceResult> results;
    // The results are declared before the downloader because its reader writes to them through a
    // reference.
    ElementDownloader downloader(limits);
    downloader.setReader([&](std::string url, std::string_view data) {
        results.push_back(updateTransmitters(db, url, data));
        if (!results.back().error.empty()) return failedSource(url, results.back().error);
        SourceResult read;
        read.url = std::move(url);
        return read;
    });
    CUpdateProgressDlg progress(parent, downloader, static_cast<int>(sources.urls.size()), "Update Transmitters");
    downloader.start(sources.urls);
    if (downloader.running()) runModal(progress);
    downloader.cancel();  // in case the dialog closed another way
    // The sources that failed before they were read: their reason.
    std::vector<TransmitterSourceResult> all;
    size_t read = 0;
    for (const SourceResult& r : downloader.results()) {
        // Both lists are walked in the same order. With sources A, B and C where B failed to
        // download, results holds A and C: A matches, B differs from C and takes the downloader's
        // error, then C matches.
        if (read < results.size() && results[read].source == r.url) {
            all.push_back(results[read++]);
            continue;
        }
        TransmitterSourceResult failed;
        failed.source = r.url;
        failed.error = r.error;
        all.push_back(failed);
    }
    const bool listChanged = std::any_of(all.begin(), all.end(), changed);
    tell("Update Transmitters", all, !listChanged || db.save());
    return listChanged;
}

}  // namespace orbilo
