// The desktop window's work for one update, as its timer does it: program
// time a second on, every view told the moment and then painted, at
// 1920 x 1080 with 200 selected satellites and the whole database of
// 25 000 drawn as points. The window must keep its event loop responsive:
// under 50 ms an update.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/gui_application.h"
#include "bench/synthetic_catalogue.h"
#include "engine/constants.h"
#include "engine/element_file.h"
#include "engine/system_services.h"
#include "ui/desktop/desktop_views.h"
#include "ui/desktop/desktop_window.h"

namespace {

using namespace orbilo;

constexpr JulianDate kEvening = 2461355.39861111;  // 2026-11-10 21:34 UTC

// Only groups that parsed become samples, so a missing or unreadable element file leaves the list
// empty. The caller's count check then ends the benchmark instead of timing a short database.
void fillDatabase(SatDB& db, int count, int selected) {
    std::vector<ElementGroup> samples;
    readElementFile(executableFolder() + "/sample.tle", [&](const ElementGroup& g) {
        if (g.parsed) samples.push_back(g);
        return true;
    });
    bool isNew = false;
    int index = 0;
    for (SatRecord& r : bench::syntheticCatalogue(samples, count)) {
        // The first records carry the selection: with selected = 200, indexes 0 to 199 get 1 and
        // the rest 0.
        r.selected = index++ < selected ? 1 : 0;
        db.addOrReplace(r, isNew, true);
    }
    // The views are rebuilt once, after the last record, not for each of the 25 000.
    db.rebuildViews();
}

void desktopUpdate(benchmark::State& state, bool wholeDatabase) {
    // The helper returns null when the process already has an application object that is not a
    // QApplication.
    if (!bench::ensureGuiApplication()) return state.SkipWithError("no application object with widgets");
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orbilo-desktop-bench";
    // Files left by an interrupted run would otherwise be there when the program loads.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The cast gives null if other services are installed, and both setDataFolder calls are then
    // skipped.
    auto* os = dynamic_cast<OsSystemServices*>(&systemServices());
    if (os) os->setDataFolder(folder.string());
    {
        // The block ends the life of program and settings before their data folder is reset and
        // deleted.
        ProgramState program;
        program.load();
        fillDatabase(program.satDb(), 25000, 200);
        if (program.satDb().count() < 25000) return state.SkipWithError("no sample.tle beside the benchmark");
        program.setTime(0.0, kEvening);
        DesktopSettings settings(folder.string());
        DesktopViewOptions options;
        options.wholeDatabase = wholeDatabase;
        settings.setViewOptions(options);
        settings.setCurrentSatellite(100000);
        auto window = std::make_unique<CDesktopWindow>(program, settings);
        addDesktopViews(*window);
        window->resize(1920, 1080);
        window->show();
        window->applyDefaultLayout();
        QCoreApplication::processEvents();
        // One update runs before the loop, so first-time work stays out of the measured
        // iterations.
        window->tick();
        window->repaint();

        JulianDate t = kEvening;
        double longest = 0.0;
        for (auto _ : state) {
            t += kOneSecond;
            // This comes before the start time is taken: the benchmark's mean includes it,
            // longest_ms does not.
            program.setTime(0.0, t);
            const auto start = std::chrono::steady_clock::now();
            // Views are ticked first, so the painting shows the new moment. repaint() paints
            // before it returns, which puts that work before the end time.
            window->tick();
            window->repaint();  // every view painted, as the event loop would
            const auto end = std::chrono::steady_clock::now();
            // Keeps the worst update, which a mean would hide: 12, 31 and 18 ms give 31.
            longest = std::max(longest, std::chrono::duration<double, std::milli>(end - start).count());
        }
        state.counters["longest_ms"] = longest;
        // The window was built on program and settings, so it hands over and is destroyed while
        // both still exist, and only then does the program shut down.
        window->handOver();
        window.reset();
        program.shutDown();
    }
    if (os) os->setDataFolder({});
    std::filesystem::remove_all(folder);
}

void BM_DesktopWindowUpdate1920x1080(benchmark::State& state) { desktopUpdate(state, false); }
void BM_DesktopWindowUpdateWholeDatabase1920x1080(benchmark::State& state) { desktopUpdate(state, true); }
BENCHMARK(BM_DesktopWindowUpdate1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesktopWindowUpdateWholeDatabase1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace
