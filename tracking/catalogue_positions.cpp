/*
 * Propagates a whole catalogue to one time and gathers the points below the satellites.
 * setSatellites() prepares the propagators and sizes the results, update() lets threads fill
 * separate ranges of them, and one thread then packs the valid ones into positions_. The
 * satellites, results and record list share the same index, which is how a position finds its way
 * back to its record.
 */
#include "tracking/catalogue_positions.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <unordered_map>

namespace orbilo {

namespace {

// Below this many satellites per thread, starting a thread costs more than it saves.
constexpr size_t kSatellitesPerThread = 1024;

// Compares bytes, so equal values stored differently (0.0 and -0.0) count as changed; that costs
// only a fresh init.
bool sameElements(const ElementSet& a, const ElementSet& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

CataloguePositions::CataloguePositions(unsigned threads) {
    // hardware_concurrency() may return 0; at least one thread is needed, as update() uses
    // threads_ as the upper bound of a clamp from 1.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads_ = std::min(threads, kMaxThreads);
}

void CataloguePositions::setSatellites(std::span<const SatRecord> records) {
    std::unordered_map<int32_t, size_t> previous;
    previous.reserve(satellites_.size());
    for (size_t i = 0; i < satellites_.size(); ++i) previous.emplace(satellites_[i].propagator.elements().noradId, i);

    std::vector<Satellite> next(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const ElementSet& elements = records[i].elements;
        const auto kept = previous.find(elements.noradId);
        if (kept != previous.end() && sameElements(satellites_[kept->second].propagator.elements(), elements)) {
            // Copied, not moved: a second record with the same number and elements may take it
            // too.
            next[i] = satellites_[kept->second];
            continue;
        }
        next[i].propagator.init(elements);
        next[i].orbitClass = orbitClassOf(elements);
    }
    satellites_ = std::move(next);
    results_.assign(satellites_.size(), Result{});
    positions_.clear();
}

void CataloguePositions::setSatellites(const SatDBInterface& database) {
    std::vector<SatRecord> records(std::max<int16_t>(database.count(), 0));
    for (size_t i = 0; i < records.size(); ++i) database.getById(records[i], static_cast<int16_t>(i));
    setSatellites(records);
}

// Runs on several threads at once without a lock: each call touches only the satellites and
// results of its own range, and state is local.
void CataloguePositions::propagateRange(size_t begin, size_t end, JulianDate t) {
    const double sidereal = siderealAngle(t);
    SatState state;
    for (size_t i = begin; i < end; ++i) {
        Result& r = results_[i];
        r.valid = satellites_[i].propagator.propagate(t, state) == kPropagateOk &&
                  geodeticFromEciClosedForm(r.subPoint, state, sidereal);
    }
}

void CataloguePositions::update(JulianDate t) {
    const size_t n = satellites_.size();
    // With 8 threads allowed, 500 satellites give 1 worker, 3001 give 2 with shares of 1501 and
    // 1500, and 20000 give 19, cut to 8, with 2500 each.
    const size_t workers = std::clamp<size_t>(n / kSatellitesPerThread, 1, threads_);
    const size_t share = (n + workers - 1) / workers;
    {
        // This thread takes the first share itself.
        std::vector<std::jthread> helpers;
        for (size_t w = 1; w < workers; ++w)
            helpers.emplace_back([this, w, share, n, t] { propagateRange(w * share, std::min(n, (w + 1) * share), t); });
        propagateRange(0, std::min(n, share), t);
    }
    // The helpers were joined at the end of the block above, so the results are complete. Packing
    // by index keeps the list's order, whatever the threads did.
    positions_.clear();
    for (size_t i = 0; i < n; ++i) {
        if (!results_[i].valid) continue;
        positions_.push_back({results_[i].subPoint, satellites_[i].propagator.elements().noradId, static_cast<int32_t>(i),
                              satellites_[i].orbitClass});
    }
    time_ = t;
}

}  // namespace orbilo
