// The satellites view with 30 000 satellites: a letter typed into the
// filter while sorted by name, a sort by another column (targets: under
// 50 ms each), and one second's live update of 200 selected satellites
// (target: under 5 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "bench_orbits.h"
#include "engine/constants.h"
#include "engine/two_line_elements.h"
#include "store/sat_db.h"
#include "ui/desktop/satellite_table_logic.h"

namespace {

using namespace orbilo;

constexpr int kSatellites = 30000;
constexpr int kSelected = 200;
constexpr JulianDate kNow = 2461355.25;

// The space station's elements under 30 000 names in random order, 200 of them selected.
const SatDB& catalogue() {
    // Built on the first call and then shared, so the cost of 30 000 insertions is paid once and,
    // through loadedTable(), before any timed loop.
    static const SatDB db = [] {
        SatDB made;
        SatRecord record;
        parseTwoLineElements(record.elements, bench::kIss1, bench::kIss2);
        // The fixed seed gives the same names and anomalies in every run, which keeps timings
        // comparable.
        std::mt19937 rng(7);
        bool isNew = false;
        for (int i = 0; i < kSatellites; ++i) {
            record.elements.noradId = 1 + i;
            // Steps of 0.1° from 0 to 359.9° spread the satellites round the one orbit, so their
            // positions differ.
            record.elements.meanAnomaly = (rng() % 3600) * 0.1 * kDegree;
            std::snprintf(record.name, sizeof record.name, "OBJECT %05u", static_cast<unsigned>(rng() % 100000));
            // 30000 / 200 = 150, so i = 0, 150, ... 29850 are selected: exactly 200, as long as
            // kSelected divides kSatellites.
            record.selected = i % (kSatellites / kSelected) == 0 ? 1 : 0;
            made.addOrReplace(record, isNew, true);
        }
        made.rebuildViews();
        return made;
    }();
    return db;
}

// Each benchmark gets a table of its own, so a filter or sort order set by one does not reach the
// next.
SatelliteTable loadedTable() {
    SatelliteTable table;
    table.load(catalogue(), kNow);
    table.updateLive({40 * kDegree, -75 * kDegree, 0.0}, kNow);
    return table;
}

void BM_SatelliteTableFilter30000(benchmark::State& bs) {
    SatelliteTable table = loadedTable();
    table.sortBy(SatColumn::Name, true);
    const char* const typed[] = {"o", "ob", "obj", "object 1", ""};
    int next = 0;
    for (auto _ : bs) {
        table.setFilter(typed[next++ % 5]);
        benchmark::DoNotOptimize(table.rowCount());
    }
}

void BM_SatelliteTableSort30000(benchmark::State& bs) {
    SatelliteTable table = loadedTable();
    const SatColumn columns[] = {SatColumn::Name, SatColumn::Elevation, SatColumn::Number, SatColumn::Age};
    int next = 0;
    for (auto _ : bs) {
        // Four columns against two directions: Name and Number always get true, Elevation and Age
        // false, and no sort repeats the one before it.
        table.sortBy(columns[next % 4], next % 2 == 0);
        ++next;
        benchmark::DoNotOptimize(table.rowCount());
    }
}

void BM_SatelliteTableLiveSecond200(benchmark::State& bs) {
    SatelliteTable table = loadedTable();
    JulianDate t = kNow;
    for (auto _ : bs) {
        // One second in days; t keeps growing, so every update is for a new moment.
        t += 1.0 / 86400;
        table.updateLive({40 * kDegree, -75 * kDegree, 0.0}, t);
        benchmark::DoNotOptimize(table.row(0));
    }
}

BENCHMARK(BM_SatelliteTableFilter30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SatelliteTableSort30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SatelliteTableLiveSecond200)->Unit(benchmark::kMicrosecond);

}  // namespace
