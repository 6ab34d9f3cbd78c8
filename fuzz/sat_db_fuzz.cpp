// The satellite file from outside: any bytes load without fault into a
// database sorted by catalogue number without repeats, its views and
// selection walks stay inside it, what loaded saves and loads back the same,
// and its first satellites, whatever numbers their element sets hold, pass
// the orbit checks at their epoch and at a time the program may be set to.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_data_folder.h"
#include "fuzz/orbit_checks.h"
#include "store/sat_db.h"

using namespace orbilo;

namespace {

const char* const kFileName = "obSatDB.dat";
constexpr int kCheckedSatellites = 2;

std::vector<uint8_t> recordBytes(const SatDB& db) {
    ByteWriter out;
    SatRecord record;
    for (int16_t i = 0; i < db.count(); ++i) {
        if (!db.getById(record, i)) fuzz::fuzzFailure("sat db: a record inside the count cannot be read");
        writeSatRecord(out, record);
    }
    return out.data();
}

void checkOrder(const SatDB& db) {
    SatRecord previous, record;
    for (int16_t i = 1; i < db.count(); ++i) {
        db.getById(previous, static_cast<int16_t>(i - 1));
        db.getById(record, i);
        if (previous.elements.noradId >= record.elements.noradId)
            fuzz::fuzzFailure("sat db: catalogue numbers out of order or repeated");
    }
}

// Walks every view and selection query; each answer must be an index inside the view.
void walkViews(SatDB& db) {
    SatRecord record;
    for (int mode = 0; mode < 2; ++mode) {
        mode == 0 ? db.viewByName() : db.viewById();
        for (int16_t i = 0; i < db.count(); ++i)
            if (!db.getByView(record, i)) fuzz::fuzzFailure("sat db: a view index inside the count cannot be read");
        int16_t index = 0;
        int steps = 0;
        for (bool more = db.firstSelected(index); more; more = db.nextSelected(index))
            if (index < 0 || index >= db.count() || ++steps > db.count()) fuzz::fuzzFailure("sat db: selection walk");
        TrackedIndices tracked{};
        const int16_t n = db.collectTracked(tracked, db.current(), kMaxTrackedSats);
        for (int16_t i = 0; i < n; ++i)
            if (tracked[i] < 0 || tracked[i] >= db.count()) fuzz::fuzzFailure("sat db: tracked index outside the view");
        db.moveCurrentToSelected(record);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fuzz::fuzzDataFolder();
    folder.put(kFileName, data, size);

    SatDB first;
    first.load();
    checkOrder(first);
    walkViews(first);
    SatRecord record;
    for (int16_t i = 0; i < first.count() && i < kCheckedSatellites; ++i) {
        first.getById(record, i);
        fuzz::checkPropagation(record.elements);
        fuzz::checkTracking(record, fuzz::kProgramTime);
        fuzz::checkPassSearch(record.elements, {record.elements.epochJd, fuzz::kProgramTime});
    }
    const auto records = recordBytes(first);
    first.save();

    SatDB second;
    second.load();
    if (recordBytes(second) != records) fuzz::fuzzFailure("sat db: a saved file does not load back the same");
    return 0;
}
