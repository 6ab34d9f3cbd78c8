// Element files from outside: any bytes import without fault into the
// satellite database, and every satellite that parsed propagates to times
// near and far from its epoch in bounded time, with finite positions when
// it has one and the Earth's centre at rest when it has none.
#include <cmath>
#include <cstdint>

#include "engine/propagator.h"
#include "fuzz/fuzz_data_folder.h"
#include "store/element_import.h"
#include "store/sat_db.h"

using namespace orbilo;

namespace {

// Enough to cover the satellites a seed holds; more only slow the run.
constexpr int kPropagatedSatellites = 8;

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
    }
    return 0;
}
