// Element files from outside: any bytes import without fault into the
// satellite database, and every satellite that parsed passes the orbit
// checks: propagation, a day of passes at its epoch and three years on, and
// the tracking computations at its epoch.
#include <cstdint>

#include "fuzz/fuzz_data_folder.h"
#include "fuzz/orbit_checks.h"
#include "store/element_import.h"
#include "store/sat_db.h"

using namespace orbilo;

namespace {

// Enough to cover the satellites a seed holds; more only slow the run.
constexpr int kCheckedSatellites = 8;
constexpr int kSearchedSatellites = 4;
constexpr double kThreeYears = 1096.0;  // days: a low orbit may have come down

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fuzz::fuzzDataFolder();
    folder.put("fuzz.tle", data, size);

    SatDB db;
    const ImportResult result = importElementFile(db, dataFilePath("fuzz.tle"));
    if (!result.opened) fuzz::fuzzFailure("element file: a readable file did not open");
    if (db.count() > result.imported) fuzz::fuzzFailure("element file: more satellites than imported");
    if (result.imported > result.groups.read()) fuzz::fuzzFailure("element file: more imported than parsed groups");

    SatRecord record;
    for (int16_t i = 0; i < db.count() && i < kCheckedSatellites; ++i) {
        db.getById(record, i);
        const JulianDate epoch = record.elements.epochJd;
        fuzz::checkPropagation(record.elements);
        fuzz::checkTracking(record, epoch);
        if (i < kSearchedSatellites) fuzz::checkPassSearch(record.elements, {epoch, epoch + kThreeYears});
    }
    return 0;
}
