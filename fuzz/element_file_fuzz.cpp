// Element files from outside: any bytes import without fault into the
// satellite database; every satellite that parsed propagates to times near
// and far from its epoch in bounded time, with finite positions when it has
// one and the Earth's centre at rest when it has none; and the pass search
// over a day of its orbit ends, with passes of finite samples.
#include <cmath>
#include <cstdint>

#include "engine/constants.h"
#include "engine/propagator.h"
#include "fuzz/fuzz_data_folder.h"
#include "passes/window_passes.h"
#include "store/element_import.h"
#include "store/sat_db.h"

using namespace orbilo;

namespace {

// Enough to cover the satellites a seed holds; more only slow the run.
constexpr int kPropagatedSatellites = 8;
constexpr int kSearchedSatellites = 4;

// Pass windows: the day after the epoch, and a day three years on, when a
// low orbit may have decayed.
constexpr double kWindowStartsAfterEpoch[] = {0.0, 1096.0};  // days
constexpr double kWindowDays = 1.0;

// Minutes from the epoch: the first orbits, days, years, and the model's limit and past it.
constexpr double kMinutesFromEpoch[] = {0.0, 1.0, -1.0, 95.0, 1440.0, -1440.0, 43200.0, 525960.0, -5259600.0,
                                        kMaxPropagationMinutes, -kMaxPropagationMinutes, 2 * kMaxPropagationMinutes};

void checkState(const SatState& s, int status) {
    const double v[] = {s.x, s.y, s.z, s.vx, s.vy, s.vz};
    for (double x : v) {
        if (!std::isfinite(x)) fuzz::fuzzFailure("element file: a position or velocity that is not finite");
        if (status != kPropagateOk && x != 0.0) fuzz::fuzzFailure("element file: a failed propagation left a position");
    }
    if (status != kPropagateOk && status != kPropagateDecayed && status != kPropagateFailed)
        fuzz::fuzzFailure("element file: an unknown propagation result");
}

void propagateSatellite(const ElementSet& elements) {
    DeepState deep;
    PropState state;
    state.deepState = &deep;
    if (initPropagator(state, elements) != 0) fuzz::fuzzFailure("element file: no initialisation with a DeepState");
    for (double minutes : kMinutesFromEpoch) {
        SatState s;
        const int status = propagate(elements, state, s, elements.epochJd + minutes / 1440.0);
        checkState(s, status);
    }
}

void checkPass(const PassRecord& pass, JulianDate windowStart, JulianDate windowEnd) {
    // A pass may begin before the window when the satellite is already up at its start.
    const JulianDate earliest = windowStart - 1.0, latest = windowEnd + 1.0;
    JulianDate previous = earliest;
    for (const PassSample& s : pass.samples) {
        if (!(s.time >= previous && s.time <= latest)) fuzz::fuzzFailure("element file: pass samples out of time order");
        if (!(s.elevation >= 0.0 && s.elevation <= kHalfPi + 1e-9))
            fuzz::fuzzFailure("element file: a pass sample below the horizon or past the zenith");
        if (!(s.azimuth >= 0.0 && s.azimuth <= kTwoPi)) fuzz::fuzzFailure("element file: an azimuth outside 0..2 pi");
        previous = s.time;
    }
}

void searchPasses(const ElementSet& elements) {
    ObserverFrame observer;
    observer.latitude = 50.1 * kDegree;
    observer.longitude = 14.4 * kDegree;
    observer.altitude = 0.3;
    Prefs settings;
    settings.passSearch = 0;  // all passes: every one found is sampled in full
    settings.minCulmination = 0.0;
    for (double afterEpoch : kWindowStartsAfterEpoch) {
        const JulianDate start = elements.epochJd + afterEpoch, end = start + kWindowDays;
        for (const PassRecord& pass : findPassesInWindow(elements, observer, start, end, settings))
            checkPass(pass, start, end);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fuzz::fuzzDataFolder();
    folder.put("fuzz.tle", data, size);

    SatDB db;
    int failures = 0;
    const ImportResult result =
        importElementFile(db, dataFilePath("fuzz.tle"), [&](const ElementGroup&) { ++failures; });
    if (!result.opened) fuzz::fuzzFailure("element file: a readable file did not open");
    if (db.count() > result.imported - failures) fuzz::fuzzFailure("element file: more satellites than parsed groups");

    SatRecord record;
    for (int16_t i = 0; i < db.count() && i < kPropagatedSatellites; ++i) {
        db.getById(record, i);
        propagateSatellite(record.elements);
        if (i < kSearchedSatellites) searchPasses(record.elements);
    }
    return 0;
}
