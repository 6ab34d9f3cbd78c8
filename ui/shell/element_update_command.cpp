#include "ui/shell/element_update_command.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>

#include "store/element_sources.h"
#include "store/file_io.h"
#include "store/sat_db.h"
#include "engine/message_box.h"
#include "ui/dialogs/update_dlg.h"
#include "ui/state/program_state.h"

namespace orbilo {

std::vector<SourceResult> downloadElementSources(const std::vector<std::string>& urls, const DownloadLimits& limits) {
    ElementDownloader downloader(limits);
    QEventLoop loop;
    QObject::connect(&downloader, &ElementDownloader::finished, &loop, &QEventLoop::quit);
    downloader.start(urls);
    if (downloader.running()) loop.exec();
    return downloader.results();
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

    if (state.isShutDown()) return;
    SatDB& db = state.satDb();
    const bool allSucceeded = applySources(db, results, question.addNewSatellites());
    if (anySourceApplied(results)) {
        db.save();
        emit state.satellitesChanged();
    }
    std::string summary;
    for (const SourceResult& r : results) summary += (summary.empty() ? "" : "\n") + sourceSummaryLine(r);
    showMessage({"Update Elements", summary, allSucceeded ? MessageIcon::Information : MessageIcon::Warning});
}

int runElementUpdateCommand(int argc, char** argv, bool addNew, const DownloadLimits& limits) {
    QCoreApplication app(argc, argv);
    const ElementSources sources = loadElementSources();
    if (!sources.problem.empty()) {
        std::fprintf(stderr, "orbilo: --update: %s\n", sources.problem.c_str());
        return 1;
    }
    if (sources.urls.empty()) {
        std::fprintf(stderr, "orbilo: --update: %s names no source\n",
                     dataFilePath(kElementSourcesFileName).c_str());
        return 1;
    }
    std::vector<SourceResult> results = downloadElementSources(sources.urls, limits);
    SatDB db;
    db.load();
    const bool allSucceeded = applySources(db, results, addNew);
    for (const SourceResult& r : results) std::printf("%s\n", sourceSummaryLine(r).c_str());
    if (anySourceApplied(results)) db.save();
    std::fflush(stdout);
    return allSucceeded ? 0 : 1;
}

}  // namespace orbilo
