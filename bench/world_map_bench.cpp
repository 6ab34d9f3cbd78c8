// The desktop window's views: the world map at 1920 x 1080, one redraw with
// 200 selected satellites (names, the current satellite's track and
// footprint, day and night, grid), with the backdrop kept, with it drawn
// afresh as while dragging, and after a zoom step; one update of the whole
// database of 25 000 satellites, propagated on worker threads and drawn as
// points, and its propagation alone; the sky plot with the 200 satellites.
// The satellites are made from assets/sample.tle by varying the elements
// (bench/synthetic_catalogue.h).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <vector>

#include "bench/gui_application.h"
#include "bench/synthetic_catalogue.h"
#include "engine/constants.h"
#include "engine/element_file.h"
#include "engine/system_services.h"
#include "tracking/catalogue_positions.h"
#include "tracking/land_outlines.h"
#include "tracking/settled_slot.h"
#include "ui/desktop/sky_view_logic.h"
#include "ui/desktop/world_map_logic.h"
#include "ui/draw/draw_sky_view.h"
#include "ui/draw/draw_world_map.h"

namespace {

using namespace orbilo;

constexpr JulianDate kEvening = 2461355.39861111;  // 2026-11-10 21:34 UTC
constexpr int kSelected = 200;
constexpr int kWholeDatabase = 25000;

const std::vector<SatRecord>& syntheticCatalogue() {
    static const std::vector<SatRecord> records = [] {
        std::vector<ElementGroup> samples;
        readElementFile(executableFolder() + "/sample.tle", [&](const ElementGroup& g) {
            if (g.parsed) samples.push_back(g);
            return true;
        });
        return bench::syntheticCatalogue(samples, kWholeDatabase);
    }();
    return records;
}

struct Selected {
    ObserverFrame observer;
    std::vector<TrackSlot> owned;
    std::vector<const TrackSlot*> pointers;
};

const Selected& selected() {
    static const Selected s = [] {
        Selected made;
        made.observer.place = {51.4778 * kDegree, -0.0014 * kDegree, 0.047};
        observerEci(made.observer, kEvening);
        made.owned.resize(kSelected);
        for (int i = 0; i < kSelected; ++i) {
            made.owned[i].sat = syntheticCatalogue()[i];
            settleSlot(made.owned[i], made.observer, kEvening);
        }
        for (const TrackSlot& slot : made.owned) made.pointers.push_back(&slot);
        return made;
    }();
    return s;
}

const LandOutlines& land() {
    static const LandRead read = loadLandOutlines(executableFolder() + "/land.bin");
    return read.land;
}

WorldView fullHd() {
    WorldView view;
    view.resize(1920, 1080);
    return view;
}

WorldMapInputs selectedInputs() {
    WorldMapInputs in;
    in.now = kEvening;
    in.tracked = selected().pointers;
    in.current = 0;
    in.observer = selected().observer.place;
    return in;
}

void redraw(QImage& image, const WorldView& view, const WorldMapInputs& in, WorldMapCache& backdrop) {
    QPainter painter(&image);
    drawWorldMap(painter, worldMapScene(view, in), backdrop);
}

// Redraws of the 200 selected satellites, the view changed by change(view,
// step) before each one.
template <class Change>
void redrawEach(benchmark::State& state, Change change) {
    bench::ensureGuiApplication();
    if (land().empty() || syntheticCatalogue().size() < kSelected) return state.SkipWithError("no land.bin or sample.tle");
    const WorldMapInputs in = selectedInputs();
    WorldMapCache cache(&land());
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    WorldView view = fullHd();
    redraw(image, view, in, cache);
    int step = 0;
    for (auto _ : state) {
        change(view, ++step);
        redraw(image, view, in, cache);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_WorldMapRedraw1920x1080(benchmark::State& state) {
    redrawEach(state, [](WorldView&, int) {});
}
BENCHMARK(BM_WorldMapRedraw1920x1080)->Unit(benchmark::kMillisecond);

// Every redraw with a new view, as while dragging.
void BM_WorldMapRedrawWithNewBackdrop1920x1080(benchmark::State& state) {
    redrawEach(state, [](WorldView& view, int step) { view.panBy(step % 2 ? 3 : -3, 0); });
}
BENCHMARK(BM_WorldMapRedrawWithNewBackdrop1920x1080)->Unit(benchmark::kMillisecond);

// A wheel step of zoom: the globe's land drawn again at the new scale, and
// the backdrop.
void BM_WorldMapZoomStep1920x1080(benchmark::State& state) {
    redrawEach(state, [](WorldView& view, int step) { view.zoomAbout({960, 540}, step % 2 ? 1.25 : 0.8); });
}
BENCHMARK(BM_WorldMapZoomStep1920x1080)->Unit(benchmark::kMillisecond);

// The sky plot at 1080 x 1080 with the 200 selected satellites and their tracks.
void BM_SkyViewRedraw1080(benchmark::State& state) {
    bench::ensureGuiApplication();
    if (syntheticCatalogue().size() < kSelected) return state.SkipWithError("no sample.tle");
    SkyViewInputs in;
    in.now = kEvening;
    in.observer = selected().observer;
    in.tracked = selected().pointers;
    in.current = 0;
    in.settings.trackCurrentOnly = false;
    QImage image(1080, 1080, QImage::Format_ARGB32_Premultiplied);
    MarkPictures marks;
    for (auto _ : state) {
        QPainter painter(&image);
        drawSkyView(painter, skyViewScene(1080, 1080, in), marks);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_SkyViewRedraw1080)->Unit(benchmark::kMillisecond);

// One second of the whole database: propagated, then drawn as points over
// the map (the backdrop kept), with threads.
void BM_WholeDatabaseUpdate25000(benchmark::State& state) {
    bench::ensureGuiApplication();
    if (land().empty() || syntheticCatalogue().size() < kWholeDatabase) return state.SkipWithError("no land.bin or sample.tle");
    CataloguePositions catalogue;
    catalogue.setSatellites(syntheticCatalogue());
    WorldMapInputs in = selectedInputs();
    in.options.wholeDatabase = true;
    WorldMapCache cache(&land());
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    JulianDate t = kEvening;
    catalogue.update(t);
    in.catalogue = catalogue.positions();
    redraw(image, fullHd(), in, cache);
    double propagation = 0, drawing = 0;
    for (auto _ : state) {
        t += kOneSecond;
        const auto a = std::chrono::steady_clock::now();
        catalogue.update(t);
        const auto b = std::chrono::steady_clock::now();
        in.catalogue = catalogue.positions();
        redraw(image, fullHd(), in, cache);
        benchmark::DoNotOptimize(image.constBits());
        const auto c = std::chrono::steady_clock::now();
        propagation += std::chrono::duration<double, std::milli>(b - a).count();
        drawing += std::chrono::duration<double, std::milli>(c - b).count();
    }
    state.counters["propagate_ms"] = propagation / static_cast<double>(state.iterations());
    state.counters["draw_ms"] = drawing / static_cast<double>(state.iterations());
    state.counters["threads"] = catalogue.threads();
    state.counters["shown"] = static_cast<double>(catalogue.positions().size());
}
BENCHMARK(BM_WholeDatabaseUpdate25000)->Unit(benchmark::kMillisecond);

// The propagation alone, by number of threads (0: the default).
void BM_WholeDatabasePropagation25000(benchmark::State& state) {
    if (syntheticCatalogue().size() < kWholeDatabase) return state.SkipWithError("no sample.tle");
    CataloguePositions catalogue(static_cast<unsigned>(state.range(0)));
    catalogue.setSatellites(syntheticCatalogue());
    JulianDate t = kEvening;
    for (auto _ : state) {
        t += kOneSecond;
        catalogue.update(t);
        benchmark::DoNotOptimize(catalogue.positions().data());
    }
    state.counters["threads"] = catalogue.threads();
}
BENCHMARK(BM_WholeDatabasePropagation25000)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
