// The pass file from outside: any bytes load without fault, what the pass
// list shows of each pass can be worked out, and what loaded saves and loads
// back the same passes in the same order.
#include <cstdint>
#include <vector>

#include "engine/iso_time.h"
#include "engine/time_text.h"
#include "fuzz/fuzz_data_folder.h"
#include "passes/pass_db.h"
#include "passes/pass_summary.h"

using namespace orbilo;

namespace {

const char* const kFileName = "obPassDB.dat";

std::vector<uint8_t> recordBytes(const PassDB& db) {
    ByteWriter out;
    PassRecord record;
    for (int16_t i = 0; i < db.count(); ++i) {
        if (!db.getAt(record, i)) fuzz::fuzzFailure("pass db: a record inside the count cannot be read");
        writePassRecord(out, record);
    }
    return out.data();
}

// Quality, highest sample and times, as the pass list and the command-line tool show them.
void summarise(const PassRecord& pass) {
    for (PassMode mode : {PassMode::All, PassMode::VisibleOnly})
        if (passQuality(pass, mode) == '\0') fuzz::fuzzFailure("pass db: no quality character");
    const int top = highestPrincipalSample(pass);
    if (top != 0 && top != 4 && top != 8) fuzz::fuzzFailure("pass db: highest sample not a principal one");
    char narrow[kNarrowWithSecondsLength];
    for (int i : {0, top, 8}) {
        formatDateTimeNarrow(narrow, sizeof narrow, pass.samples[i].time, 0.0, kNarrowRoundedMinute);
        formatIsoTime(pass.samples[i].time);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fuzz::fuzzDataFolder();
    folder.put(kFileName, data, size);

    PassDB first;
    first.load();
    if (first.count() > first.capacity()) fuzz::fuzzFailure("pass db: more passes than room");
    const auto records = recordBytes(first);
    PassRecord record;
    while (first.moveNext())
        if (!first.getAt(record, first.current())) fuzz::fuzzFailure("pass db: moved to a pass it does not hold");
    for (int16_t i = 0; i < first.count() && first.getAt(record, i); ++i) summarise(record);
    first.save();

    PassDB second;
    second.load();
    if (recordBytes(second) != records) fuzz::fuzzFailure("pass db: a saved file does not load back the same");
    return 0;
}
