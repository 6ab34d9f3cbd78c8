/*
 * Runs the element update either with dialogs on the live program state or as a command without a
 * window. Both load the source list, download with an ElementDownloader, apply the results to a
 * satellite database and turn each result into a summary line. The dialog path goes through
 * applyElementUpdate, which saves and then announces the change. The command works on a SatDB of
 * its own if it holds the data folder's lock, and otherwise hands the job over.
 */
#include "ui/shell/element_update_command.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>

#include "engine/message_box.h"
#include "store/data_folder_lock.h"
#include "store/element_sources.h"
#include "store/file_io.h"
#include "store/sat_db.h"
#include "ui/dialogs/update_dlg.h"
#include "ui/shell/import_command.h"
#include "ui/shell/update_handover_client.h"
#include "ui/state/program_state.h"

namespace orbilo {

std::vector<SourceResult> downloadElementSources(const std::vector<std::string>& urls, const DownloadLimits& limits) {
    ElementDownloader downloader(limits);
    QEventLoop loop;
    QObject::connect(&downloader, &ElementDownloader::finished, &loop, &QEventLoop::quit);
    downloader.start(urls);
    // A download already over when start returns has emitted finished before exec; quit has no
    // effect on a loop not yet running, so entering it then would wait for good.
    if (downloader.running()) loop.exec();
    return downloader.results();
}

AppliedUpdate applyElementUpdate(ProgramState& state, std::vector<SourceResult>& results, bool addNew) {
    AppliedUpdate update;
    update.allSucceeded = applySources(state.satDb(), results, addNew);
    // With no source applied nothing is saved or announced, and saved keeps its default of true.
    // After a failed save the signal is still sent, because the satellites in memory have changed
    // all the same.
    if (anySourceApplied(results)) {
        update.saved = state.saveSatellites();
        emit state.satellitesChanged();
    }
    for (const SourceResult& r : results) update.summary.push_back(sourceSummaryLine(r));
    return update;
}

std::string elementSourcesFileProblem(const ElementSources& sources) {
    // A problem from loading comes first; an empty string means that there is no problem and at
    // least one source is named.
    if (!sources.problem.empty() || !sources.urls.empty()) return sources.problem;
    return dataFilePath(kElementSourcesFileName) + " names no source";
}

void runElementUpdateDialogs(ProgramState& state, QWidget* parent, const DownloadLimits& limits) {
    CUpdateDlg question(parent);
    if (runModal(question) != kResultOk) return;
    const ElementSources sources = loadElementSources();
    std::string problem = sources.problem;
    if (problem.empty() && sources.urls.empty())
        problem = std::string(kElementSourcesFileName) + " names no source.";
    if (!problem.empty()) {
        showMessage({"Update Elements", problem, MessageIcon::Warning});
        return;
    }
    ElementDownloader downloader(limits);
    CUpdateProgressDlg progress(parent, downloader, static_cast<int>(sources.urls.size()));
    downloader.start(sources.urls);
    if (downloader.running()) runModal(progress);
    downloader.cancel();  // in case the dialog closed another way: the results are complete
    std::vector<SourceResult> results = downloader.results();

    // The modal dialogs ran event loops in which the program may have been shut down, so this must
    // come before the state's satellites are touched.
    if (state.isShutDown()) return;
    const AppliedUpdate update = applyElementUpdate(state, results, question.addNewSatellites());
    std::string summary;
    for (const std::string& line : update.summary) summary += (summary.empty() ? "" : "\n") + line;
    if (!update.saved) summary += "\n\n" + satellitesNotSavedText();
    showMessage({"Update Elements", summary,
                 update.allSucceeded && update.saved ? MessageIcon::Information : MessageIcon::Warning});
}

int runElementUpdateCommand(int argc, char** argv, const DataFolderLock& lock, bool addNew,
                            const DownloadLimits& limits) {
    QCoreApplication app(argc, argv);
    if (!lock.held()) {
        // An empty optional means that no exit status came back, and the lock's own problem is
        // reported instead.
        if (const std::optional<int> status = handOverElementUpdate(lock.folder(), {addNew, limits.timeoutMs}))
            return *status;
        std::fprintf(stderr, "orbilo: --update: %s\n", lock.problem().c_str());
        return 1;
    }
    const ElementSources sources = loadElementSources();
    if (const std::string problem = elementSourcesFileProblem(sources); !problem.empty()) {
        std::fprintf(stderr, "orbilo: --update: %s\n", problem.c_str());
        return 1;
    }
    std::vector<SourceResult> results = downloadElementSources(sources.urls, limits);
    SatDB db;
    db.load();
    const bool allSucceeded = applySources(db, results, addNew);
    for (const SourceResult& r : results) std::printf("%s\n", sourceSummaryLine(r).c_str());
    // When no source applied there is nothing to write, which counts as saved; the exit status
    // then depends on allSucceeded alone.
    const bool saved = !anySourceApplied(results) || db.save();
    std::fflush(stdout);
    return allSucceeded && saved ? 0 : 1;
}

}  // namespace orbilo
