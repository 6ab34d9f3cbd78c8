// One due tick of the sky page with 20 tracked satellites: the engine
// computes a slot (with its sky-track step), and the page composes and draws
// the whole picture: grid, 20 tracks, the sprites and the label boxes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/bench_orbits.h"
#include "bench/gui_application.h"
#include "engine/system_services.h"
#include "engine/time_base.h"
#include "engine/two_line_elements.h"
#include "bench/bench_tracking.h"
#include "store/file_io.h"
#include "store/sat_db.h"
#include "tracking/tracking_engine.h"
#include "ui/draw/draw_sky.h"
#include "ui/draw/sprite.h"
#include "ui/pages/sky_logic.h"

namespace {

using namespace orbilo;

// A device whose tick counter moves a second and a millisecond at every
// reading, so that every engine tick is due.
class SteppingTicks : public SystemServices {
public:
    LocalDateTime localDateTime() const override { return {2026, 11, 10, 20, 0, 0}; }
    std::optional<int> timeZoneBiasMinutes() const override { return 0; }
    uint32_t tickCount() const override { return ticks_ += 1001; }
    std::string dataFolder() const override { return "."; }

private:
    mutable uint32_t ticks_ = 1000;
};


// Twenty satellites on the space station's orbit, spread around it and over
// the nodes so that some are up over the observer at any time.
void fillDatabase(SatDB& db) {
    for (int i = 0; i < kMaxTrackedSats; ++i) {
        SatRecord record;
        parseTwoLineElements(record.elements, bench::kIss1, bench::kIss2);
        record.elements.noradId = 90000 + i;
        record.elements.meanAnomaly = std::fmod(record.elements.meanAnomaly + i * 0.31, 6.2831853);
        record.elements.raan = std::fmod(record.elements.raan + i * 0.05, 6.2831853);
        const std::string name = "SAT " + std::to_string(i);
        name.copy(record.name, sizeof record.name - 1);
        record.selected = 1;
        bool isNew = false;
        db.addOrReplace(record, isNew, false);
    }
    db.rebuildViews();
}

void BM_SkyDueTickRedraw20Satellites(benchmark::State& state) {
    bench::ensureGuiApplication();
    SteppingTicks services;
    setSystemServices(&services);
    SatDB db;
    fillDatabase(db);
    bench::BenchTracker tracker(&db);
    tracker.prefs.calcInterval = 1;
    tracker.prefs.trackedSats = kMaxTrackedSats;
    tracker.prefs.skyTrackCurrentOnly = 0;  // tracks of all twenty
    tracker.observer.location.place = {0.8985, 0.0, 0.0};  // Greenwich
    tracker.setClock(30.0, 2461355.33);   // 2026 November 10, 19:55
    tracker.page = PageId::Sky;
    tracker.rebuild();
    for (int i = 0; i < 20 * kMaxTrackedSats; ++i) tracker.tick();  // every sky track full
    const TrackingEngine& engine = tracker.engine();

    Sprite sprite;
    // The build copies the pictures beside the benchmark.
    const std::string folder = executableFolder();
    if (!sprite.load(joinPath(folder, "sprsat.bmp"), joinPath(folder, "sprsat_msk.bmp"), 4))
        state.SkipWithError("no satellite picture beside the benchmark");
    SkySettings settings;
    settings.trackCurrentOnly = false;
    SkyLogic logic;
    Surface surface(kSkySurfaceSize, kSkySurfaceSize);
    int64_t drawn = 0, tracks = 0, sats = 0;
    for (auto _ : state) {
        tracker.tick();
        if (!logic.takeDraw(engine.computedThisTick())) continue;
        const std::vector<const TrackSlot*> tracked = trackedSlots(engine);
        SkyScene scene = composeSkyScene({tracked, engine.currentSlotIndex()}, settings);
        if (sprite.frameCount() > 0) scene.sprite = &sprite;
        drawSky(surface, scene);
        benchmark::DoNotOptimize(surface.image().constBits());
        ++drawn;
        tracks += static_cast<int64_t>(scene.tracks.size());
        sats += static_cast<int64_t>(scene.sats.size()) + (scene.currentSat ? 1 : 0);
    }
    // Every timed tick must have computed and drawn; the picture's contents
    // show what was drawn.
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
    state.counters["tracks"] = benchmark::Counter(static_cast<double>(tracks), benchmark::Counter::kAvgIterations);
    state.counters["satsUp"] = benchmark::Counter(static_cast<double>(sats), benchmark::Counter::kAvgIterations);
    setSystemServices(nullptr);
}

}  // namespace

BENCHMARK(BM_SkyDueTickRedraw20Satellites);
