/*
 * Measures the satellite database at 30 000 records: filling it, finding one by number, and a load
 * followed by a save. All three start from the same generated catalogue and fill(). The load and
 * save case also needs system services pointing at a scratch folder while the database is in use.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "store/sat_db.h"
#include "engine/system_services.h"

namespace {

constexpr int kCatalogueSize = 30000;

// Distinct catalogue numbers in random order, with names that do not follow them.
std::vector<orbilo::SatRecord> randomCatalogue() {
    std::vector<int32_t> ids(kCatalogueSize);
    // Gives 1, 4, 7 and so on up to 89998: distinct, with gaps between them.
    for (int i = 0; i < kCatalogueSize; ++i) ids[i] = 1 + 3 * i;
    // The fixed seed gives every run the same catalogue.
    std::mt19937 rng(42);
    std::shuffle(ids.begin(), ids.end(), rng);
    std::vector<orbilo::SatRecord> records(kCatalogueSize);
    for (int i = 0; i < kCatalogueSize; ++i) {
        records[i].elements.noradId = ids[i];
        // Names are drawn independently of the numbers and may repeat.
        std::snprintf(records[i].name, sizeof records[i].name, "OBJECT %05u", static_cast<unsigned>(rng() % 100000));
    }
    return records;
}

void fill(orbilo::SatDB& db, const std::vector<orbilo::SatRecord>& records) {
    bool isNew = false;
    for (const auto& r : records) db.addOrReplace(r, isNew, true);
    db.rebuildViews();
}

void BM_SatDBImport30000(benchmark::State& state) {
    const auto records = randomCatalogue();
    for (auto _ : state) {
        // A new database each time makes every record an insertion, not a replacement.
        orbilo::SatDB db;
        fill(db, records);
        benchmark::DoNotOptimize(db.count());
    }
}
BENCHMARK(BM_SatDBImport30000)->Unit(benchmark::kMillisecond);

void BM_SatDBFindById(benchmark::State& state) {
    const auto records = randomCatalogue();
    orbilo::SatDB db;
    fill(db, records);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.findById(records[i].elements.noradId));
        // Walks the shuffled records, so the numbers looked up jump about; after index 29999 it
        // returns to 0.
        i = (i + 1) % records.size();
    }
}
BENCHMARK(BM_SatDBFindById);

void BM_SatDBLoadSave30000(benchmark::State& state) {
    // The file goes to a folder of its own, not beside the executable.
    const auto folder = std::filesystem::temp_directory_path() / "orbilo-sat-db-bench";
    std::filesystem::create_directories(folder);
    orbilo::OsSystemServices services;
    services.setDataFolder(folder.string());
    orbilo::setSystemServices(&services);
    {
        // Writes the file that the first timed load reads.
        orbilo::SatDB db;
        fill(db, randomCatalogue());
        db.save();
    }
    for (auto _ : state) {
        orbilo::SatDB db;
        db.load();
        db.save();
    }
    // services is local to this function, so the global pointer is cleared before it goes away.
    orbilo::setSystemServices(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SatDBLoadSave30000)->Unit(benchmark::kMillisecond);

}  // namespace
