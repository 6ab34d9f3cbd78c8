// The desktop window's world map at 1920 x 1080: one redraw with 200
// selected satellites (names, the current satellite's track and footprint,
// day and night, grid), with the backdrop kept and with it drawn afresh as
// while dragging; and one update of the whole database of 25 000 satellites,
// propagated on worker threads and drawn as points, and its parts.
// The satellites are made from assets/sample.tle by varying the elements.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstring>
#include <vector>

#include "bench/gui_application.h"
#include "engine/constants.h"
#include "engine/element_file.h"
#include "engine/system_services.h"
#include "tracking/catalogue_positions.h"
#include "tracking/land_outlines.h"
#include "tracking/settled_slot.h"
#include "ui/desktop/world_map_logic.h"
#include "ui/draw/draw_world_map.h"

namespace {

using namespace orbilo;

constexpr JulianDate kEvening = 2461355.39861111;  // 2026-11-10 21:34 UTC
constexpr int kSelected = 200;
constexpr int kWholeDatabase = 25000;

// Copies of the sample satellites spread round their orbits and planes.
const std::vector<SatRecord>& syntheticCatalogue() {
    static const std::vector<SatRecord> records = [] {
        std::vector<ElementGroup> samples;
        readElementFile(executableFolder() + "/sample.tle", [&](const ElementGroup& g) {
            if (g.parsed) samples.push_back(g);
            return true;
        });
        std::vector<SatRecord> out;
        for (int i = 0; !samples.empty() && i < kWholeDatabase; ++i) {
            const ElementGroup& base = samples[i % samples.size()];
            SatRecord r;
            std::snprintf(r.name, sizeof r.name, "%.14s %d", base.name, i);
            r.elements = base.elements;
            r.elements.noradId = 100000 + i;
            r.elements.raan += i * 0.7 * kDegree;
            r.elements.meanAnomaly += i * 13.1 * kDegree;
            r.elements.meanMotion *= 1.0 + ((i % 51) - 25) * 0.0004;
            out.push_back(r);
        }
        return out;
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

void BM_WorldMapRedraw1920x1080(benchmark::State& state) {
    bench::ensureGuiApplication();
    if (land().empty() || syntheticCatalogue().size() < kSelected) return state.SkipWithError("no land.bin or sample.tle");
    const WorldMapInputs in = selectedInputs();
    WorldMapCache backdrop(&land());
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    redraw(image, fullHd(), in, backdrop);
    for (auto _ : state) {
        redraw(image, fullHd(), in, backdrop);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_WorldMapRedraw1920x1080)->Unit(benchmark::kMillisecond);

// Every redraw with a new view, as while dragging or zooming.
void BM_WorldMapRedrawWithNewBackdrop1920x1080(benchmark::State& state) {
    bench::ensureGuiApplication();
    if (land().empty() || syntheticCatalogue().size() < kSelected) return state.SkipWithError("no land.bin or sample.tle");
    const WorldMapInputs in = selectedInputs();
    WorldMapCache backdrop(&land());
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    WorldView view = fullHd();
    int step = 0;
    for (auto _ : state) {
        view.panBy(++step % 2 ? 3 : -3, 0);
        redraw(image, view, in, backdrop);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_WorldMapRedrawWithNewBackdrop1920x1080)->Unit(benchmark::kMillisecond);

// One second of the whole database: propagated, then drawn as points over
// the map (the backdrop kept), with threads.
void BM_WholeDatabaseUpdate25000(benchmark::State& state) {
    bench::ensureGuiApplication();
    if (land().empty() || syntheticCatalogue().size() < kWholeDatabase) return state.SkipWithError("no land.bin or sample.tle");
    CataloguePositions catalogue;
    catalogue.setSatellites(syntheticCatalogue());
    WorldMapInputs in = selectedInputs();
    in.options.wholeDatabase = true;
    WorldMapCache backdrop(&land());
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    JulianDate t = kEvening;
    catalogue.update(t);
    in.catalogue = catalogue.positions();
    redraw(image, fullHd(), in, backdrop);
    for (auto _ : state) {
        t += kOneSecond;
        catalogue.update(t);
        in.catalogue = catalogue.positions();
        redraw(image, fullHd(), in, backdrop);
        benchmark::DoNotOptimize(image.constBits());
    }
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
