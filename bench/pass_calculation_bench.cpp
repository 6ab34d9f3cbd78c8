// A calculation run as the pass list page makes it: ten selected satellites
// over a week, one search call per step. The page makes one call per timer
// tick of 2 ms, so the run's wall time is bound by calls x 2 ms; this
// measures the search work the calls themselves take.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/bench_orbits.h"
#include "engine/constants.h"
#include "engine/two_line_elements.h"
#include "passes/pass_calculation.h"

namespace {

using namespace orbilo;
using namespace orbilo::bench;

constexpr JulianDate kWeekStart = 2461354.5;  // 2026 November 10, near the epochs

struct Tle {
    const char* name;
    const char* line1;
    const char* line2;
};

const Tle kSatellites[] = {
    {"ISS (ZARYA)", kIss1, kIss2},
    {"GOES 19", kGeo1, kGeo2},
    {"CSS (TIANHE)", "1 48274U 21035A   26314.02396249  .00022456  00000+0  25655-3 0  9991",
     "2 48274  41.4671 155.8173 0004612 284.6802  75.3526 15.61635786315941"},
    {"SSOT", "1 38011U 11076E   26314.33139071  .00001795  00000+0  22861-3 0  9994",
     "2 38011  97.7897  11.1277 0001573  84.0255 343.7714 14.82749444806034"},
    {"HST", "1 20580U 90037B   26289.81451817  .00006765  00000+0  20539-3 0  9991",
     "2 20580  28.4738 328.5189 0002049  75.0606 285.0217 15.31972242807235"},
    {"NOAA 19", "1 33591U 09005A   26291.57280168  .00000027  00000+0  38013-4 0  9999",
     "2 33591  98.9402   2.4602 0014401  44.7273 315.5058 14.13490024911912"},
};

// The six satellites and four more: the low ones half an orbit further on,
// under catalog numbers of their own.
SatDB tenSatellites() {
    SatDB db;
    auto add = [&db](const char* name, const ElementSet& e) {
        SatRecord r;
        std::snprintf(r.name, sizeof r.name, "%s", name);
        r.elements = e;
        r.selected = 1;
        bool isNew = false;
        db.addOrReplace(r, isNew, false);
    };
    int extra = 0;
    for (const Tle& t : kSatellites) {
        ElementSet e;
        parseTwoLineElements(e, t.line1, t.line2);
        add(t.name, e);
        if (extra < 4 && e.meanMotion > 0.05) {  // radians per minute: the low orbits
            e.noradId += 90000;
            e.meanAnomaly = std::fmod(e.meanAnomaly + kPi, kTwoPi);
            add((std::string(t.name) + " B").c_str(), e);
            ++extra;
        }
    }
    db.rebuildViews();
    return db;
}

void BM_CalculationRunTenSatellitesWeek(benchmark::State& bs) {
    const SatDB satellites = tenSatellites();
    ObserverFrame observer;  // the program's built-in location, Greenwich
    observer.place.latitudeRad = 51.4778 * kDegree;
    observer.place.longitudeRad = -0.0014 * kDegree;
    observer.place.altitudeKm = 0.047;
    const PassWindow window{kWeekStart, kWeekStart + 7};
    const PassSearchSettings settings;  // visible passes, 10 degrees, nautical twilight
    long calls = 0;
    int16_t stored = 0;
    for (auto _ : bs) {
        PassDB passes;
        PassCalculation run;
        run.start(satellites, observer, window);
        calls = 0;
        while (run.step(satellites, passes, window, settings) != PassCalculation::Step::Finished) ++calls;
        ++calls;
        stored = passes.count();
    }
    bs.counters["satellites"] = satellites.countSelected();
    bs.counters["calls"] = static_cast<double>(calls);
    bs.counters["passes"] = stored;
    bs.counters["timer_bound_s"] = calls * 0.002;  // at one call per 2 ms tick
}

}  // namespace

BENCHMARK(BM_CalculationRunTenSatellitesWeek)->Unit(benchmark::kMillisecond);
