// A week of passes of a made-up 10 000-satellite low-orbit catalogue, as
// orbilo-cli passes searches it: all passes held and sorted at the end (the
// plain way), and streamed chunk by chunk with the rows formatted by the
// workers; for 1, 2 and all threads. And the formatting of one propagate row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/made_up_catalogue.h"
#include "engine/constants.h"
#include "engine/fixed_text.h"
#include "engine/iso_time.h"
#include "engine/two_line_elements.h"
#include "passes/parallel_for.h"
#include "passes/pass_formats.h"
#include "passes/pass_stream.h"
#include "passes/pass_summary.h"
#include "passes/window_passes.h"

namespace {

using namespace orbilo;

constexpr JulianDate kWeekStart = bench::kCatalogueWeekStart;

// The made-up catalogue's element sets.
const std::vector<ElementSet>& catalogue() {
    // Built on the first call and kept, so every benchmark and thread count searches the same
    // sets.
    static const std::vector<ElementSet> sets = [] {
        std::vector<ElementSet> out;
        for (const bench::MadeUpSatellite& s : bench::madeUpCatalogue()) out.push_back(s.elements);
        return out;
    }();
    return sets;
}

ObserverFrame observer() {
    ObserverFrame o;
    o.place.latitudeRad = 40 * kDegree;
    o.place.longitudeRad = -75 * kDegree;
    return o;
}

// The benchmark's argument is the thread count, with 0 standing for the default count of the
// machine.
unsigned threadsOf(const benchmark::State& bs) {
    return bs.range(0) == 0 ? defaultThreadCount() : static_cast<unsigned>(bs.range(0));
}

// Every satellite's whole window searched, all passes held, sorted and then formatted.
void BM_CatalogueWeekHeld(benchmark::State& bs) {
    // Fetched before the timed loop, so building the catalogue does not count towards the result.
    const auto& sats = catalogue();
    PassSearchSettings settings;
    settings.mode = PassMode::All;
    size_t bytes = 0;
    for (auto _ : bs) {
        // One slot for each satellite, made before the workers start. Each worker writes only to
        // the slots of its own indexes, so no lock is needed and the outer vector never moves.
        std::vector<std::vector<PassRecord>> found(sats.size());
        parallelFor(sats.size(), threadsOf(bs), [&](size_t i, unsigned) {
            // Julian dates count days, so adding 7 ends the window one week after its start.
            found[i] = findPassesInWindow(sats[i], observer(), kWeekStart, kWeekStart + 7, settings);
        });
        std::vector<std::pair<size_t, PassRecord>> list;
        // Gathered in index order, whichever worker finished first. Together with the stable sort
        // this gives the same list for every thread count: passes that begin at the same time stay
        // in catalogue order.
        for (size_t i = 0; i < sats.size(); ++i)
            for (const PassRecord& p : found[i]) list.emplace_back(i, p);
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.second.samples[0].time < b.second.samples[0].time; });
        // Reset in each iteration, so the counter reports the output of one run and not a sum over
        // runs.
        bytes = 0;
        for (const auto& [i, p] : list) {
            char row[256];
            const PassSample& top = p.samples[highestPrincipalSample(p)];
            // snprintf returns the length of the row without its terminator. Only that length is
            // kept; the next row overwrites the text.
            bytes += static_cast<size_t>(std::snprintf(
                row, sizeof row, "SAT %05zu,%d,%s,%s,%s,%.2f,%.2f,%.2f,%.2f,%c\n", i, p.noradId,
                formatIsoTime(p.samples[0].time).c_str(), formatIsoTime(top.time).c_str(),
                formatIsoTime(p.samples[8].time).c_str(), top.elevation * kRadian, p.samples[0].azimuth * kRadian,
                top.azimuth * kRadian, p.samples[8].azimuth * kRadian, passQuality(p, PassMode::All)));
        }
        // Uses the total, so that the compiler cannot drop the formatting as work without a
        // result.
        benchmark::DoNotOptimize(bytes);
    }
    bs.counters["bytes"] = static_cast<double>(bytes);
}

// The search streamed chunk by chunk, rows formatted by the workers.
void BM_CatalogueWeekStreamed(benchmark::State& bs) {
    const auto& sats = catalogue();
    // Propagators are set up outside the timed loop here, whereas the held search starts from the
    // element sets inside it. The job keeps a pointer to this vector, so it must stay alive and
    // unchanged while passes are streamed.
    std::vector<SatPropagator> propagators;
    for (const ElementSet& e : sats) propagators.emplace_back(e);
    PassStreamJob job;
    job.satellites = &propagators;
    // Chooses every satellite by its index; the same index comes back as s and makes the name, so
    // 42 becomes "SAT 00042".
    for (uint32_t i = 0; i < sats.size(); ++i) job.chosen.push_back(i);
    job.observer = observer();
    job.from = kWeekStart;
    job.to = kWeekStart + 7;
    job.settings.mode = PassMode::All;
    job.threads = threadsOf(bs);
    PassContext context;
    context.mode = PassMode::All;
    size_t bytes = 0;
    for (auto _ : bs) {
        bytes = 0;
        streamPasses(
            job,
            [&](uint32_t s, const PassRecord& p) {
                // Large enough for any index: "SAT " and the ten digits of the largest uint32_t
                // take 15 bytes with the terminator.
                char name[16];
                std::snprintf(name, sizeof name, "SAT %05u", s);
                return passCsvRows(context, name, s, p);
            },
            [&](std::vector<StreamedPass>& batch) {
                // Only the sizes are added up, so no batch is held after its turn, unlike the full
                // list of the held search.
                for (const StreamedPass& p : batch) bytes += p.text.size();
            });
        benchmark::DoNotOptimize(bytes);
    }
    bs.counters["bytes"] = static_cast<double>(bytes);
}

// Arguments: threads, 0 for all.
BENCHMARK(BM_CatalogueWeekHeld)->Arg(1)->Arg(2)->Arg(0)->Iterations(1)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
// One iteration for each thread count, as a single run is long. Real time shows the gain from more
// threads, while the process CPU time adds up the work of all of them.
BENCHMARK(BM_CatalogueWeekStreamed)->Arg(1)->Arg(2)->Arg(0)->Iterations(1)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// One row of orbilo-cli propagate: printf, and the tool's number texts.
constexpr double kRow[7] = {1440.0, -4097.64918571, -5560.38867723, 1974.22892571, 1.98722235, -3.59932060, -6.20918651};

void BM_PropagateRowPrintf(benchmark::State& bs) {
    char row[256];
    for (auto _ : bs) {
        const int n = std::snprintf(row, sizeof row, "%s,%d,%.8f,%.8f,%.8f,%.8f,%.8f,%.8f,%.8f\n", "ISS (ZARYA)", 25544,
                                    kRow[0], kRow[1], kRow[2], kRow[3], kRow[4], kRow[5], kRow[6]);
        benchmark::DoNotOptimize(n);
        // Makes the compiler treat the buffer as read by others, so the characters have to be
        // written and not just counted.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PropagateRowPrintf);

// Builds the same columns as the printf benchmark, so the two times can be compared directly.
void BM_PropagateRowNumberText(benchmark::State& bs) {
    std::string row;
    for (auto _ : bs) {
        // Clearing keeps the string's storage in practice, so after the first row the loop
        // measures formatting rather than allocation.
        row.clear();
        row += "ISS (ZARYA),";
        appendInt(row, 25544);
        // The comma goes before each value, which closes the catalogue number's column and leaves
        // none at the end of the row.
        for (const double v : kRow) {
            row += ',';
            appendFixed(row, v, 8);
        }
        row += '\n';
        benchmark::DoNotOptimize(row.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PropagateRowNumberText);

}  // namespace
