// The satellite list with 30 000 satellites: opening the page (creating it
// and drawing what it shows), scrolling it by an arrow key, drawing one
// screenful of rows, type-ahead through the whole list, and selecting the
// satellites above the horizon.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "bench_orbits.h"
#include "bench/gui_application.h"
#include "engine/system_services.h"
#include "engine/two_line_elements.h"
#include "store/sat_db.h"
#include "ui/draw/sat_list_rows.h"
#include "ui/pages/sat_list_logic.h"
#include "ui/pages/page_factory.h"
#include "ui/pages/sat_list_view.h"
#include "ui/platform/arrow_hot_keys.h"
#include "ui/platform/controls.h"
#include "ui/platform/report_list.h"
#include "ui/shell/main_frame.h"
#include "ui/state/program_state.h"

namespace {

using namespace orbilo;

constexpr int kSatellites = 30000;
constexpr int kRowHeight = CSatListView::kRowHeight;
constexpr int kScreenfulWidth = 226;   // the list's rows on the 240-pixel screen
constexpr int kScreenfulHeight = 186;  // below its headings

// The space station's elements under 30 000 names in random order.
void fillCatalogue(SatDBInterface& db) {
    SatRecord record;
    parseTwoLineElements(record.elements, bench::kIss1, bench::kIss2);
    std::mt19937 rng(7);
    bool isNew = false;
    for (int i = 0; i < kSatellites; ++i) {
        record.elements.noradId = 1 + i;
        std::snprintf(record.name, sizeof record.name, "OBJECT %05u", static_cast<unsigned>(rng() % 100000));
        record.selected = static_cast<int32_t>(rng() % 2);
        db.addOrReplace(record, isNew, true);
    }
    db.rebuildViews();
}

// A frame whose database holds the catalogue, its files in a folder of their own.
struct FrameWithCatalogue {
    FrameWithCatalogue() {
        folder = std::filesystem::temp_directory_path() / "orbilo-sat-list-bench";
        std::filesystem::create_directories(folder);
        if (auto* os = dynamic_cast<OsSystemServices*>(&systemServices())) os->setDataFolder(folder.string());
        state = std::make_unique<ProgramState>();
        state->load();
        frame = std::make_unique<CMainFrame>(*state, createProgramPage);
        frame->create();
        fillCatalogue(*frame->satDb());
        frame->show();
    }
    ~FrameWithCatalogue() {
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<CMainFrame> frame;
};

void BM_SatListOpenPage30000(benchmark::State& state) {
    if (!bench::ensureGuiApplication())
        return state.SkipWithError("another benchmark made an application object without widgets");
    FrameWithCatalogue f;
    for (auto _ : state) {
        f.frame->switchPage(PageId::SatList);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(f.frame->curPage()->grab());  // draws the page with its rows
    }
}
BENCHMARK(BM_SatListOpenPage30000)->Unit(benchmark::kMillisecond);

void BM_SatListScrollHalfList30000(benchmark::State& state) {
    if (!bench::ensureGuiApplication())
        return state.SkipWithError("another benchmark made an application object without widgets");
    FrameWithCatalogue f;
    f.frame->switchPage(PageId::SatList);
    auto* list = findControl<ReportList>(f.frame->curPage(), CSatListView::kIdList);
    int direction = kKeyDown;  // back the other way at either end
    for (auto _ : state) {
        const int before = list->firstVisiblePixel();
        f.frame->curPage()->onHotKey(direction);
        if (list->firstVisiblePixel() == before) direction = direction == kKeyDown ? kKeyUp : kKeyDown;
        benchmark::DoNotOptimize(list->viewport()->grab());
    }
}
BENCHMARK(BM_SatListScrollHalfList30000)->Unit(benchmark::kMicrosecond);

void BM_SatListDrawScreenful30000(benchmark::State& state) {
    bench::ensureGuiApplication();  // the fonts need an application object of either kind
    SatDB db;
    fillCatalogue(db);
    Surface screen(kScreenfulWidth, kScreenfulHeight);
    screen.selectFont(dialogFont());
    const ReportRowColours colours{Qt::white, Qt::black, QColor(128, 128, 128)};
    const int rows = (kScreenfulHeight + kRowHeight - 1) / kRowHeight;
    const JulianDate now = 2461360.5;
    int16_t first = kSatellites / 2;
    db.setCurrent(first + 3);
    for (auto _ : state) {
        for (int i = 0; i < rows; ++i) {
            const PixelRect row{0, i * kRowHeight, kScreenfulWidth, (i + 1) * kRowHeight};
            drawSatListRow(screen, row, kSatListColumnWidths, satListRow(db, static_cast<int16_t>(first + i), now),
                           colours);
        }
        benchmark::DoNotOptimize(screen.pixel(0, 0));
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SatListDrawScreenful30000)->Unit(benchmark::kMicrosecond);

// The worst case of type-ahead: a letter no name starts with, so every
// satellite is looked at.
void BM_SatListTypeAheadNoMatch30000(benchmark::State& state) {
    SatDB db;
    fillCatalogue(db);
    uint32_t ms = 0;
    for (auto _ : state) {
        TypeAhead typing;
        ms += 5000;
        benchmark::DoNotOptimize(typing.type('z', ms, db));
    }
}
BENCHMARK(BM_SatListTypeAheadNoMatch30000)->Unit(benchmark::kMicrosecond);

// "Select Above Horizon": every satellite propagated to one moment.
void BM_SatListSelectAboveHorizon30000(benchmark::State& state) {
    SatDB db;
    fillCatalogue(db);
    const GeoPoint where{0.8, 0.25, 0.0};
    for (auto _ : state) {
        selectAboveHorizon(db, where, 2461355.25);
        benchmark::DoNotOptimize(db.countSelected());
    }
}
BENCHMARK(BM_SatListSelectAboveHorizon30000)->Unit(benchmark::kMillisecond);

}  // namespace
