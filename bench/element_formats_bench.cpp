// Reading a catalogue-sized download (10 000 satellites) in each element
// file kind, and applying it to a database that holds all of them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/element_file.h"
#include "store/element_update.h"
#include "store/sat_db.h"
#include "tests/support/omm_fixtures.h"

namespace {

// Numbers start at 10000, so they stay five digits wide up to 90 000 satellites; a sixth digit
// would no longer fit the field that threeLineCatalogue overwrites.
constexpr int kSatellites = 10000;

// Every record is the same fixture with only its catalogue number changed, 10000 to 19999, so no
// two share a number.
std::vector<orbilo::test::OmmFields> catalogueRecords() {
    std::vector<orbilo::test::OmmFields> records;
    for (int i = 0; i < kSatellites; ++i) {
        const std::string id = std::to_string(10000 + i);
        records.push_back(orbilo::test::withOmmField(orbilo::test::issForms().omm, "NORAD_CAT_ID", id.c_str()));
    }
    return records;
}

std::string threeLineCatalogue() {
    std::string text;
    const auto& iss = orbilo::test::issForms();
    for (int i = 0; i < kSatellites; ++i) {
        std::string line1 = iss.line1, line2 = iss.line2;
        const std::string id = std::to_string(10000 + i);
        // The number fills five characters from index 2 in both lines. For i = 42, "10042"
        // replaces the old number and the other columns keep their places.
        line1.replace(2, 5, id);
        line2.replace(2, 5, id);
        text += iss.name + "\n" + line1 + "\n" + line2 + "\n";
    }
    return text;
}

// The text is built by the caller before the loop, so only reading is timed. The count starts from
// zero in each iteration and must reach all 10 000, so a reader that drops satellites cannot pass
// as a fast one.
void readCatalogue(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        int parsed = 0;
        orbilo::readElementText(text, [&](const orbilo::ElementGroup& g) {
            parsed += g.parsed ? 1 : 0;
            return true;
        });
        if (parsed != kSatellites) state.SkipWithError("not every satellite parsed");
    }
    // The same satellites take a different number of bytes in each format, so compare formats by
    // time per iteration, not by byte rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ReadThreeLine10000(benchmark::State& state) { readCatalogue(state, threeLineCatalogue()); }
void BM_ReadOmmJson10000(benchmark::State& state) { readCatalogue(state, orbilo::test::ommJson(catalogueRecords())); }
void BM_ReadOmmCsv10000(benchmark::State& state) { readCatalogue(state, orbilo::test::ommCsv(catalogueRecords())); }
void BM_ReadOmmXml10000(benchmark::State& state) { readCatalogue(state, orbilo::test::ommXml(catalogueRecords())); }

void BM_ApplySource10000(benchmark::State& state) {
    const orbilo::SourceResult source = orbilo::readSourceElements("bench", threeLineCatalogue());
    orbilo::SatDB db;
    bool isNew = false;
    // The database first receives the same records, so the timed calls meet satellites it already
    // holds.
    for (const orbilo::SatRecord& r : source.records) db.addOrReplace(r, isNew, false);
    for (auto _ : state) {
        // applySource reports its counts in the object it is given, so each iteration works on a
        // fresh copy and source stays as read. The copying is part of the measured time.
        orbilo::SourceResult copy = source;
        orbilo::applySource(db, copy, false);
        // Applying elements equal to those already held must still count as an update for all 10
        // 000.
        if (copy.updated != kSatellites) state.SkipWithError("not every satellite updated");
    }
}

BENCHMARK(BM_ReadThreeLine10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOmmJson10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOmmCsv10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOmmXml10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplySource10000)->Unit(benchmark::kMillisecond);

}  // namespace
