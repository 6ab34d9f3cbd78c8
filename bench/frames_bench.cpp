/*
 * Times single calls of the coordinate, sun, shadow and magnetic field routines. Each benchmark
 * prepares its fixed inputs before the loop, then shifts one input slightly per iteration, so no
 * call repeats the one before it. Results go through DoNotOptimize, which stops the compiler from
 * dropping the work.
 */
#include <benchmark/benchmark.h>

#include "engine/constants.h"
#include "engine/magnetic_model.h"
#include "engine/observer_frame.h"
#include "engine/sun.h"

namespace {

using namespace orbilo;

void BM_ObserverEci(benchmark::State& state) {
    ObserverFrame f;
    f.place.latitudeRad = 48.2 * kDegree;
    f.place.longitudeRad = 16.4 * kDegree;
    f.place.altitudeKm = 0.2;
    double t = 2461000.5;
    for (auto _ : state) {
        observerEci(f, t);
        benchmark::DoNotOptimize(f.position);
        // A step of 1e-5 day is 0.864 seconds.
        t += 1e-5;
    }
}
BENCHMARK(BM_ObserverEci);

void BM_LookAngles(benchmark::State& state) {
    ObserverFrame f;
    f.place.latitudeRad = 48.2 * kDegree;
    f.place.longitudeRad = 16.4 * kDegree;
    // Fills in the observer's position for this time, which lookAngles needs; it is done once and
    // not timed.
    observerEci(f, 2461000.5);
    SatState s;
    s.x = 4000, s.y = 3000, s.z = 4500, s.vx = -3, s.vy = 5, s.vz = 2;
    LookAngles a;
    for (auto _ : state) {
        lookAngles(a, f, s);
        benchmark::DoNotOptimize(a);
        s.x += 1e-3;
    }
}
BENCHMARK(BM_LookAngles);

void BM_GeodeticFromEci(benchmark::State& state) {
    SatState s;
    s.x = 4000, s.y = 3000, s.z = 4500;
    GeoPoint p;
    for (auto _ : state) {
        geodeticFromEci(p, s, 2461000.5);
        benchmark::DoNotOptimize(p);
        s.z += 1e-3;
    }
}
BENCHMARK(BM_GeodeticFromEci);

void BM_SunPosition(benchmark::State& state) {
    double t = 2461000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sunPosition(t));
        t += 1e-5;
    }
}
BENCHMARK(BM_SunPosition);

void BM_IsSunlit(benchmark::State& state) {
    // The sun is worked out once, so the loop times the shadow test alone.
    const Vec3 sun = sunPosition(2461000.5);
    Vec3 p{-6000, 2000, 1000};
    for (auto _ : state) {
        benchmark::DoNotOptimize(isSunlit(p, sun));
        p.x -= 1e-3;
    }
}
BENCHMARK(BM_IsSunlit);

void BM_MagneticDeclination(benchmark::State& state) {
    // The model must be set up before magneticModelAt is called, and is freed only after the last
    // use.
    initMagneticModel();
    double lat = 40 * kDegree;
    for (auto _ : state) {
        // The model choice as the declination cache makes it, then the synthesis.
        const MagneticCoefficients& model = magneticModelAt(2461000.0);
        benchmark::DoNotOptimize(magneticDeclination(model, lat, -75 * kDegree, 0.0, 2461000));
        lat += 1e-9;
    }
    freeMagneticModel();
}
BENCHMARK(BM_MagneticDeclination);

}  // namespace
