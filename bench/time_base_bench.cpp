/*
 * Times siderealAngle, its Julian date moving on by 0.864 seconds at each iteration.
 */
#include <benchmark/benchmark.h>

#include "engine/time_base.h"

static void BM_SiderealAngle(benchmark::State& state) {
    double jd = 2461000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orbilo::siderealAngle(jd));
        jd += 1e-5;
    }
}
BENCHMARK(BM_SiderealAngle);
