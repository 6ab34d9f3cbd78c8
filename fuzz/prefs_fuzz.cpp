// The preferences file from outside: any bytes load without fault, what
// loaded saves and loads back to the same record, and the times the pages
// show from the loaded pass window and zones can be formatted.
#include <cstdint>
#include <cstring>

#include "engine/time_text.h"
#include "fuzz/fuzz_data_folder.h"
#include "store/time_zones.h"
#include "store/prefs.h"

using namespace orbilo;

namespace {

void formatShownTimes(const Prefs& loaded) {
    const Observer observer;
    char narrow[kNarrowWithSecondsLength];
    for (JulianDate jd : {loaded.passFrom, loaded.passThru}) {
        for (double zone : {clockZoneHours(loaded, observer), displayZoneHours(loaded, observer)}) {
            formatDateShort(jd, zone);
            formatDateLong(jd, zone);
            formatTime(jd, zone);
            formatDateTimeNarrow(narrow, sizeof narrow, jd, zone, kNarrowWithSeconds);
            formatDateTimeNarrow(narrow, sizeof narrow, jd, zone, kNarrowRoundedMinute);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fuzz::fuzzDataFolder();
    folder.put(kPrefsFileName, data, size);

    Prefs first;
    const bool loaded = first.load();
    if (!first.save()) fuzz::fuzzFailure("prefs: saving a loaded record failed");
    const auto saved = folder.get(kPrefsFileName);

    Prefs second;
    if (!second.load()) fuzz::fuzzFailure("prefs: a saved file does not load");
    if (!second.save() || folder.get(kPrefsFileName) != saved)
        fuzz::fuzzFailure("prefs: a saved file does not load back to the same record");

    if (loaded) formatShownTimes(first);
    return 0;
}
