// The program's calculation run against orbilo-cli passes: 2 000 satellites
// of the made-up catalogue over a week in visible mode, seen from 40° N
// 75° W, on 1, 2 and 4 search threads.
//
// BM_ProgramCalculationRun presses "Calc" on the pass list page of a real
// frame and runs the event loop until the run is over: wall time from the
// press to the end, and the longest gap between turns of the event loop
// (measured with a 5 ms timer) while it ran; the window repaints at least
// 1000 / longest_gap_ms times a second. BM_ToolPasses runs orbilo-cli passes
// on the same satellites, written to an element file, with --threads.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/gui_application.h"
#include "bench/made_up_catalogue.h"
#include "engine/constants.h"
#include "engine/message_box.h"
#include "engine/system_services.h"
#include "passes/pass_db.h"
#include "store/sat_db.h"
#include "ui/pages/page_factory.h"
#include "ui/pages/pass_list_view.h"
#include "ui/platform/controls.h"
#include "ui/shell/main_frame.h"
#include "ui/state/program_state.h"

namespace {

using namespace orbilo;
namespace fs = std::filesystem;

constexpr int kSatellites = 2000;
constexpr double kLatitudeDeg = 40, kLongitudeDeg = -75;

// A fresh data folder for the frame, removed afterwards.
struct ScratchFolder {
    ScratchFolder() {
        char name[] = "/tmp/orbilo-bench-XXXXXX";
        path = ::mkdtemp(name) ? name : "";
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void BM_ProgramCalculationRun(benchmark::State& state) {
    bench::ensureGuiApplication();
    ScratchFolder folder;
    OsSystemServices system;
    system.setDataFolder(folder.path.string());
    setSystemServices(&system);
    setMessageBoxHandler([](const MessageRequest& r) { return r.defaultAnswer; });
    {
        ProgramState program;
        program.load();
        CMainFrame frame(program, createProgramPage);
        frame.create();
        frame.show();
        SatDB& satellites = *frame.satDb();
        for (int i = 0; i < kSatellites; ++i) {
            SatRecord r;
            std::snprintf(r.name, sizeof r.name, "SAT %05d", i);
            r.elements = bench::madeUpCatalogue()[i].elements;
            r.selected = 1;
            bool isNew = false;
            satellites.addOrReplace(r, isNew, false);
        }
        satellites.rebuildViews();
        Prefs& prefs = frame.prefs();
        prefs.passFrom = bench::kCatalogueWeekStart;
        prefs.passThru = bench::kCatalogueWeekStart + 7;
        prefs.passSearch = 1;  // visible passes
        prefs.alwaysClearPasses = 1;
        frame.observer().location.place = {kLatitudeDeg * kDegree, kLongitudeDeg * kDegree, 0.0};
        frame.switchPage(PageId::PassList);
        auto* page = dynamic_cast<CPassListView*>(frame.curPage());
        page->setSearchThreads(static_cast<unsigned>(state.range(0)));
        auto* calc = findControl<QPushButton>(page, CPassListView::kIdCalcButton);

        double longestGapMs = 0;
        for (auto _ : state) {
            QEventLoop loop;
            QTimer turns;
            turns.setTimerType(Qt::PreciseTimer);
            QElapsedTimer sinceLast;
            QObject::connect(&turns, &QTimer::timeout, [&] {
                longestGapMs = std::max(longestGapMs, sinceLast.nsecsElapsed() / 1e6);
                sinceLast.restart();
                if (!page->calculation().running()) loop.quit();
            });
            calc->click();
            sinceLast.start();
            turns.start(5);
            loop.exec();
        }
        state.counters["satellites"] = kSatellites;
        state.counters["passes"] = frame.passDb()->count();
        state.counters["longest_gap_ms"] = longestGapMs;
        frame.passDb()->clear();
        frame.close();
    }
    setMessageBoxHandler({});
    setSystemServices(nullptr);
}
BENCHMARK(BM_ProgramCalculationRun)->Arg(1)->Arg(2)->Arg(4)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ToolPasses(benchmark::State& state) {
    ScratchFolder folder;
    const fs::path elements = folder.path / "catalogue.tle";
    {
        std::ofstream out(elements);
        for (int i = 0; i < kSatellites; ++i) {
            const bench::MadeUpSatellite& s = bench::madeUpCatalogue()[i];
            out << "SAT " << i << "\n" << s.line1 << "\n" << s.line2 << "\n";
        }
    }
    const std::string command = (fs::path(executableFolder()) / "orbilo-cli").string() + " passes " +
                                elements.string() + " --lat 40 --lon -75 --from 2026-11-10T00:00:00Z" +
                                " --to 2026-11-17T00:00:00Z --threads " + std::to_string(state.range(0)) +
                                " > " + (folder.path / "passes.csv").string();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("orbilo-cli passes failed");
            return;
        }
    }
    std::ifstream printed(folder.path / "passes.csv");
    const long lines = std::count(std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>(), '\n');
    state.counters["passes"] = static_cast<double>(lines - 1);
}
BENCHMARK(BM_ToolPasses)->Arg(1)->Arg(2)->Arg(4)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
