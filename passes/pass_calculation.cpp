/*
 * Runs the pass search on its own thread and hands its batches to the owner through a queue under
 * one mutex. start copies the selected satellites and launches search, which waits while the queue
 * is full; collect empties the queue into the list, makes room for the search and joins the thread
 * once the end is seen. stop raises a flag, wakes a waiting search and joins.
 */
#include "passes/pass_calculation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orbilo {

namespace {
// Batches the search may find ahead of the owner before it waits: memory
// stays bounded while the owner is busy, e.g. while the pass plot is open.
constexpr size_t kBatchesAhead = 4;
}  // namespace

int runPercent(uint64_t done, uint64_t total) {
    if (total == 0) return 0;
    return static_cast<int>(std::min<uint64_t>(100, 100 * done / total));
}

PassCalculation::~PassCalculation() { stop(); }

bool PassCalculation::start(const SatDBInterface& satellites, const ObserverFrame& observer, const PassWindow& window,
                            const PassSearchSettings& settings, unsigned threads) {
    // A running search reads satellites_ through the job's pointer, so its thread must be joined
    // before the vectors change.
    stop();
    satellites_.clear();
    names_.clear();
    dropped_ = 0;
    int16_t index = -1;
    SatRecord sat;
    for (bool found = satellites.firstSelected(index); found; found = satellites.nextSelected(index)) {
        // A record that cannot be read enters neither vector, which keeps satellites_ and names_
        // parallel.
        if (!satellites.getByView(sat, index)) continue;
        satellites_.emplace_back(sat.elements);
        // The length is bounded by the field, as a name that fills it may have no closing zero.
        names_.emplace_back(sat.name, strnlen(sat.name, sizeof sat.name));
    }
    if (satellites_.empty()) return false;

    PassStreamJob job;
    job.satellites = &satellites_;
    for (uint32_t i = 0; i < satellites_.size(); ++i) job.chosen.push_back(i);
    job.observer = ObserverFrame{};
    job.observer.place = observer.place;
    job.from = window.from;
    job.to = window.thru;
    job.settings = settings;
    job.threads = std::max(1u, threads);
    shared_ = std::make_unique<Shared>();
    job.stop = &shared_->stop;
    job.progress = &shared_->progress;
    running_ = true;
    thread_ = std::thread(&PassCalculation::search, this, std::move(job));
    return true;
}

void PassCalculation::search(PassStreamJob job) {
    Shared& s = *shared_;
    streamPasses(job, {}, [&s](std::vector<StreamedPass>& found) {
        std::vector<PassRecord> batch;
        batch.reserve(found.size());
        for (const StreamedPass& p : found) batch.push_back(p.pass);
        std::unique_lock lock(s.mutex);
        // The stop flag must end this wait too: stop joins without emptying the queue, so a search
        // held by a full one would never return.
        s.changed.wait(lock, [&s] { return s.ready.size() < kBatchesAhead || s.stop; });
        s.ready.push_back(std::move(batch));
        s.changed.notify_all();
    });
    std::lock_guard lock(s.mutex);
    s.searchEnded = true;
    s.changed.notify_all();
}

bool PassCalculation::collect(PassDBInterface& passes) {
    if (!shared_) return true;
    std::deque<std::vector<PassRecord>> batches;
    bool ended = false;
    {
        // Batches and end flag are taken under one lock. The flag is set after the last push, so
        // when it is seen here no batch can follow. The list is filled after the lock is released,
        // which lets the search go on meanwhile.
        std::lock_guard lock(shared_->mutex);
        batches.swap(shared_->ready);
        ended = shared_->searchEnded;
        shared_->changed.notify_all();  // room for the search again
    }
    for (const std::vector<PassRecord>& batch : batches)
        dropped_ += static_cast<long>(batch.size()) - passes.insertBatch(batch);
    if (!ended) return false;
    join();
    running_ = false;
    return true;
}

void PassCalculation::stop() {
    if (shared_) {
        shared_->stop = true;
        // Taking the mutex before notifying means the search has either yet to test the flag or is
        // already waiting, so the wake-up cannot fall between the two.
        std::lock_guard lock(shared_->mutex);
        shared_->changed.notify_all();
    }
    join();
    running_ = false;
}

void PassCalculation::join() {
    if (thread_.joinable()) thread_.join();
}

void PassCalculation::waitForResults(std::chrono::milliseconds limit) const {
    if (!shared_) return;
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait_for(lock, limit, [this] { return !shared_->ready.empty() || shared_->searchEnded; });
}

int PassCalculation::percent() const {
    if (!shared_) return 0;
    return runPercent(shared_->progress.searched, shared_->progress.total);
}

const std::string& PassCalculation::satelliteName() const {
    static const std::string none;
    if (!shared_ || names_.empty()) return none;
    return names_[std::min<size_t>(shared_->progress.latest, names_.size() - 1)];
}

}  // namespace orbilo
