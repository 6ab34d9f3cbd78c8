#include "ui/shell/element_update_command.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>

#include "store/element_sources.h"
#include "store/file_io.h"
#include "store/sat_db.h"

namespace orbilo {

std::vector<SourceResult> downloadElementSources(const std::vector<std::string>& urls, const DownloadLimits& limits) {
    ElementDownloader downloader(limits);
    QEventLoop loop;
    QObject::connect(&downloader, &ElementDownloader::finished, &loop, &QEventLoop::quit);
    downloader.start(urls);
    if (downloader.running()) loop.exec();
    return downloader.results();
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
