// Propagation speed: one near-Earth and one deep-space satellite, moved on in
// small steps as the tracking engine does, and the initialisation.
#include <benchmark/benchmark.h>

#include "bench/bench_orbits.h"
#include "engine/sat_propagator.h"
#include "engine/two_line_elements.h"

namespace {

using namespace orbilo;
using namespace orbilo::bench;

// A 12-hour eccentric orbit (no resonance: mean motion above the band).
const char* const kDeep1 = "1 11801U          80230.29629788  .01431103  00000-0  14311-1 0   13";
const char* const kDeep2 = "2 11801  46.7916 230.4354 7318036  47.4722  10.4117  2.28537848   13";

SatPropagator satellite(const char* l1, const char* l2) {
    ElementSet elements;
    parseTwoLineElements(elements, l1, l2);
    return SatPropagator(elements);
}

// Times one minute apart over two days, then back to the start: the
// integrator and the periodic cache see the pattern of a tracking run.
void propagateSteps(benchmark::State& bs, const char* l1, const char* l2, double stepMinutes) {
    SatPropagator sat = satellite(l1, l2);
    const JulianDate epoch = sat.elements().epochJd;
    SatState out;
    double tsince = 0.0;
    for (auto _ : bs) {
        sat.propagate(epoch + tsince / 1440.0, out);
        benchmark::DoNotOptimize(out);
        tsince += stepMinutes;
        if (tsince > 2880.0) tsince = 0.0;
    }
}

void BM_PropagateNearEarth(benchmark::State& bs) { propagateSteps(bs, kIss1, kIss2, 1.0); }
void BM_PropagateDeepSpace(benchmark::State& bs) { propagateSteps(bs, kDeep1, kDeep2, 1.0); }
void BM_PropagateSynchronous(benchmark::State& bs) { propagateSteps(bs, kGeo1, kGeo2, 1.0); }
// One step per call past the 30-minute cache: the lunar-solar terms every time.
void BM_PropagateDeepSpaceNoCache(benchmark::State& bs) { propagateSteps(bs, kDeep1, kDeep2, 31.0); }

void BM_InitPropagator(benchmark::State& bs) {
    SatPropagator near = satellite(kIss1, kIss2);
    SatPropagator deep = satellite(kGeo1, kGeo2);
    bool which = false;
    for (auto _ : bs) {
        SatPropagator& s = which ? near : deep;
        benchmark::DoNotOptimize(s.init(s.elements()));
        which = !which;
    }
}

}  // namespace

BENCHMARK(BM_PropagateNearEarth);
BENCHMARK(BM_PropagateDeepSpace);
BENCHMARK(BM_PropagateSynchronous);
BENCHMARK(BM_PropagateDeepSpaceNoCache);
BENCHMARK(BM_InitPropagator);
