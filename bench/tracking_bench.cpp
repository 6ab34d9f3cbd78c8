// One tracking tick that computes a slot: on the map page (propagation, look
// angles, Sun, sub-point, footprint, one ground-track step) and on the sky
// page (the same without footprint and ground track, plus one sky-track step).
#include <benchmark/benchmark.h>
#include <cmath>

#include "bench/bench_orbits.h"
#include "engine/system_services.h"
#include "engine/time_base.h"
#include "engine/two_line_elements.h"
#include "bench/bench_tracking.h"
#include "store/sat_db.h"
#include "tracking/tracking_engine.h"

namespace {

using namespace orbilo;

// A device whose clock moves one second for every reading of the tick
// counter, so that every tick is due.
class SteppingServices : public SystemServices {
public:
    LocalDateTime localDateTime() const override {
        CalendarTime c;
        calendarFromJulian(std::floor(jd_ * 86400.0 + 0.5) / 86400.0 + 1e-9, c);
        return {c.year, c.month, c.day, c.hour, c.minute, static_cast<int>(c.second)};
    }
    std::optional<int> timeZoneBiasMinutes() const override { return 0; }
    uint32_t tickCount() const override {
        ticks_ += 1001;
        jd_ += 1.001 / 86400.0;
        return ticks_;
    }
    std::string dataFolder() const override { return "."; }

private:
    mutable uint32_t ticks_ = 1000;
    mutable double jd_ = 2461355.0;  // 2026 November 10, 12:00
};

void tickOnPage(benchmark::State& state, PageId page) {
    SteppingServices services;
    setSystemServices(&services);

    SatDB db;
    SatRecord record;
    parseTwoLineElements(record.elements, bench::kIss1, bench::kIss2);
    record.selected = 1;
    bool isNew = false;
    db.addOrReplace(record, isNew, false);
    db.rebuildViews();

    bench::BenchTracker tracker(&db);
    tracker.prefs.calcInterval = 1;  // due at every tick of the stepping clock
    tracker.observer.location.place = {0.85, 0.25, 0.0};
    tracker.page = page;
    // Three minutes of program time per device second: every computation
    // takes a ground-track or sky-track step.
    tracker.setClock(180.0, 2461355.0);
    tracker.rebuild();
    for (int i = 0; i < 40; ++i) tracker.tick();  // ground track complete, sky track full
    const TrackingEngine& engine = tracker.engine();

    // Fractions of ticks that computed the slot and that moved its track,
    // to show that every timed tick does the whole work.
    int64_t computed = 0, trackSteps = 0;
    for (auto _ : state) {
        const TrackSlot& slot = *engine.slotAt(0);
        const double trackMark = page == PageId::Map ? slot.groundTrack.centreTime : slot.skyTrack.entries[0].time;
        tracker.tick();
        computed += engine.computedThisTick();
        const double after = page == PageId::Map ? slot.groundTrack.centreTime : slot.skyTrack.entries[0].time;
        trackSteps += after != trackMark;
    }
    state.counters["computed"] = benchmark::Counter(static_cast<double>(computed), benchmark::Counter::kAvgIterations);
    state.counters["trackSteps"] =
        benchmark::Counter(static_cast<double>(trackSteps), benchmark::Counter::kAvgIterations);
    setSystemServices(nullptr);
}

void BM_TrackingTickMapPage(benchmark::State& state) { tickOnPage(state, PageId::Map); }
void BM_TrackingTickSkyPage(benchmark::State& state) { tickOnPage(state, PageId::Sky); }

}  // namespace

BENCHMARK(BM_TrackingTickMapPage);
BENCHMARK(BM_TrackingTickSkyPage);
