// The passes view's search: 200 selected satellites over the next day on
// every processor (target under a second), and 2 000 over a week beside the
// tool's own run of the same window (target within half as much again).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/made_up_catalogue.h"
#include "engine/constants.h"
#include "passes/pass_formats.h"
#include "passes/pass_stream.h"
#include "passes/upcoming_passes.h"

namespace {

using namespace orbilo;

constexpr JulianDate kNow = 2461355.25;  // 2026-11-10 18:00 UTC

UpcomingRequest requestFor(int satellites, double days) {
    UpcomingRequest r;
    const auto& catalogue = bench::madeUpCatalogue();
    for (int n = 0; n < satellites; ++n) {
        const ElementSet& e = catalogue[static_cast<size_t>(n)].elements;
        r.satellites.push_back({e.noradId, "SAT " + std::to_string(n + 1), e});
    }
    r.observer = {40 * kDegree, -75 * kDegree, 0.0};
    r.now = kNow;
    r.spanDays = days;
    r.settings.mode = PassMode::All;
    return r;
}

void BM_UpcomingPasses(benchmark::State& bs) {
    const UpcomingRequest request = requestFor(static_cast<int>(bs.range(0)), static_cast<double>(bs.range(1)));
    size_t passes = 0;
    for (auto _ : bs) {
        passes = findUpcomingPasses(request).size();
        benchmark::DoNotOptimize(passes);
    }
    bs.counters["passes"] = static_cast<double>(passes);
}

// orbilo-cli passes over the window the view searches (the look-back
// included), every row formatted as CSV.
void BM_ToolPassesOverTheViewsWindow(benchmark::State& bs) {
    const UpcomingRequest request = requestFor(static_cast<int>(bs.range(0)), static_cast<double>(bs.range(1)));
    const std::vector<SatPropagator> propagators = propagatorsOf(request);
    const PassStreamJob job = passStreamJobOf(request, propagators);
    PassContext context;
    context.mode = request.settings.mode;
    size_t rows = 0;
    for (auto _ : bs) {
        rows = 0;
        streamPasses(
            job,
            [&](uint32_t s, const PassRecord& p) { return passCsvRows(context, request.satellites[s].name, s, p); },
            [&](std::vector<StreamedPass>& batch) { rows += batch.size(); });
        benchmark::DoNotOptimize(rows);
    }
    bs.counters["passes"] = static_cast<double>(rows);
}

// Arguments: satellites, days ahead.
BENCHMARK(BM_UpcomingPasses)->Args({200, 1})->Args({2000, 7})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolPassesOverTheViewsWindow)->Args({2000, 7})->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
