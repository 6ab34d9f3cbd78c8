// Pass search speed: one satellite's search over one day, as a calculation
// run makes it, for a low orbit, a Molniya-type and a geostationary one, in both modes.
#include <benchmark/benchmark.h>

#include "bench/bench_orbits.h"
#include "engine/constants.h"
#include "engine/two_line_elements.h"
#include "passes/window_passes.h"

namespace {

using namespace orbilo;
using namespace orbilo::bench;


constexpr JulianDate kDayStart = 2461354.5;  // 2026 November 10, near both epochs

// 40 N 75 W sees both satellites.
void searchOneDay(benchmark::State& bs, const char* l1, const char* l2, PassMode mode) {
    ElementSet elements;
    parseTwoLineElements(elements, l1, l2);
    ObserverFrame observer;
    observer.place.latitudeRad = 40 * kDegree;
    observer.place.longitudeRad = -75 * kDegree;
    PassSearchSettings settings;
    settings.mode = mode;
    size_t passes = 0;
    for (auto _ : bs) {
        const auto found = findPassesInWindow(elements, observer, kDayStart, kDayStart + 1, settings);
        passes = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    bs.counters["passes"] = static_cast<double>(passes);
}

void BM_LowOrbitDayAllPasses(benchmark::State& bs) { searchOneDay(bs, kIss1, kIss2, PassMode::All); }
void BM_LowOrbitDayVisiblePasses(benchmark::State& bs) { searchOneDay(bs, kIss1, kIss2, PassMode::VisibleOnly); }
void BM_MolniyaDayAllPasses(benchmark::State& bs) { searchOneDay(bs, kMolniya1, kMolniya2, PassMode::All); }
void BM_GeostationaryDayAllPasses(benchmark::State& bs) { searchOneDay(bs, kGeo1, kGeo2, PassMode::All); }
void BM_GeostationaryDayVisiblePasses(benchmark::State& bs) { searchOneDay(bs, kGeo1, kGeo2, PassMode::VisibleOnly); }

BENCHMARK(BM_LowOrbitDayAllPasses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LowOrbitDayVisiblePasses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MolniyaDayAllPasses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeostationaryDayAllPasses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeostationaryDayVisiblePasses)->Unit(benchmark::kMicrosecond);

}  // namespace
