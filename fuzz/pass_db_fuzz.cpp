// The pass file from outside: any bytes load without fault, and what loaded
// saves and loads back the same passes in the same order.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_data_folder.h"
#include "passes/pass_db.h"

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
    first.save();

    PassDB second;
    second.load();
    if (recordBytes(second) != records) fuzz::fuzzFailure("pass db: a saved file does not load back the same");
    return 0;
}
