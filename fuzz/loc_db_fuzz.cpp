// The location file from outside: any bytes load without fault into a list
// of at least one location with terminated names, and what loaded saves and
// loads back the same.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_data_folder.h"
#include "store/loc_db.h"

using namespace orbilo;

namespace {

// Loads the list of the data folder, checks it, and saves it.
void loadCheckAndSave() {
    FileLocDB db;
    db.load();
    if (db.count() < 1) fuzz::fuzzFailure("loc db: a list without a location");
    LocationRecord record;
    for (int i = 0; i < db.count(); ++i) {
        if (!db.get(i, record)) fuzz::fuzzFailure("loc db: an index inside the count cannot be read");
        if (record.name[31] != 0) fuzz::fuzzFailure("loc db: a name without its terminator");
        locationName(record);
    }
    db.save();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fuzz::fuzzDataFolder();
    folder.put(kLocDBFileName, data, size);

    loadCheckAndSave();
    const auto saved = folder.get(kLocDBFileName);
    loadCheckAndSave();
    if (folder.get(kLocDBFileName) != saved) fuzz::fuzzFailure("loc db: a saved file does not load back the same");
    return 0;
}
