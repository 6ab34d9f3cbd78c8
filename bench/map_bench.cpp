// One due-tick redraw of the map page with 20 tracked satellites: working
// out the scene (map window, footprint, 20 ground tracks of 33 points, 20
// sprites, panel texts) and painting it (background, lines, sprites, copy
// into the tab strip, frame, panel).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/gui_application.h"
#include "engine/angles.h"
#include "engine/system_services.h"
#include "tracking/footprint.h"
#include "ui/draw/display_image.h"
#include "ui/draw/draw_map.h"
#include "ui/pages/map_logic.h"

namespace {

using namespace orbilo;

// Satellites spread over the view, each with a complete ground track of one
// low orbit (about 0.2 rad of longitude per step).
std::vector<TrackSlot> spreadSatellites(int n) {
    std::vector<TrackSlot> tracked(n);
    for (int i = 0; i < n; ++i) {
        TrackSlot& slot = tracked[i];
        slot.valid = 1;
        slot.sunlit = i % 3 != 0;
        slot.subPoint = {0.9 * std::sin(i * 0.7), wrapAngle(5.9 + 0.08 * i), 400.0 + 20.0 * i};
        slot.sat.elements.noradId = 40000 + i;
        std::snprintf(slot.sat.name, sizeof slot.sat.name, "SAT %d", i);
        slot.look = {0.2, 1.0 + 0.1 * i, 1500.0, -2.5};
        computeFootprint(slot.subPoint, slot.footprint);
        slot.footprintCount = kFootprintPoints;
        GroundTrack& track = slot.groundTrack;
        track.count = kGroundTrackPoints;
        for (int j = -16; j <= 16; ++j)
            track.points[kGroundTrackCentre + j] = {wrapAngle(slot.subPoint.longitudeRad + 0.2 * j),
                                                    0.9 * std::sin(i * 0.7 + 0.2 * j)};
    }
    return tracked;
}

void BM_MapRedrawTwentySatellites(benchmark::State& state) {
    bench::ensureGuiApplication();
    const std::string folder = executableFolder();
    MapPictures pictures;
    const bool loaded = loadDisplayImage(folder + "/map400.bmp", pictures.maps[0]) &&
                        pictures.observer.load(folder + "/spreye.bmp", folder + "/spreye_msk.bmp", 1) &&
                        pictures.satellite.load(folder + "/sprsat.bmp", folder + "/sprsat_msk.bmp", 4);
    if (!loaded) {
        state.SkipWithError("the pictures are not beside the benchmark");
        return;
    }
    const std::vector<TrackSlot> tracked = spreadSatellites(20);
    std::vector<const TrackSlot*> pointers;
    for (const TrackSlot& slot : tracked) pointers.push_back(&slot);

    MapLogic logic;
    logic.follow(&tracked[0]);
    MapInputs in;
    in.tracked = pointers;
    in.current = 0;
    in.observerLatitude = 0.85;
    in.observerLongitude = 0.25;
    in.orbitCurrentOnly = false;
    Surface strip(234, 263);
    Surface map(kMapViewWidth, kMapViewHeight);
    for (auto _ : state) {
        drawMap(strip, map, pictures, logic.scene(in));
        benchmark::DoNotOptimize(strip.image().constBits());
    }
}
BENCHMARK(BM_MapRedrawTwentySatellites)->Unit(benchmark::kMicrosecond);

}  // namespace
