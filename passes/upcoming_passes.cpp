/*
 * Runs the streamed pass search for a request, either to its end on the caller's behalf or on a
 * background thread that the user interface polls. The worker puts each chunk's passes into found_
 * under the mutex, and poll() moves them to newRows_ and rebuilds shown_, filling up with old rows
 * beyond the progress reached. The remaining row lists belong to the polling thread and are not
 * locked.
 */
#include "passes/upcoming_passes.h"

#include <algorithm>
#include <iterator>
#include <functional>
#include <limits>

#include "passes/masked_pass.h"
#include "passes/parallel_for.h"
#include "passes/pass_stream.h"

namespace orbilo {
namespace {

bool startsBefore(const UpcomingPass& a, const UpcomingPass& b) {
    return a.pass.samples[0].time < b.pass.samples[0].time;
}

// The streamed search of the request. Each chunk's passes that are not over
// by now are cut to the mask (on the worker threads, as the search ran) and
// handed to found with the start the plain search reached.
void searchRequest(const UpcomingRequest& request, const std::atomic<bool>* stop,
                   const std::function<void(std::vector<UpcomingPass>&& passes, JulianDate reached)>& found) {
    const std::vector<SatPropagator> propagators = propagatorsOf(request);
    PassStreamJob job = passStreamJobOf(request, propagators);
    job.stop = stop;
    streamPasses(job, {}, [&](std::vector<StreamedPass>& batch) {
        if (batch.empty() || (stop && stop->load())) return;
        // The end is tested before the mask, to spare passes already over that work, and again
        // after it, because the cut can bring the end forward to before now.
        auto keep = [&](StreamedPass& streamed) {
            PassRecord& pass = streamed.pass;
            return pass.samples[8].time >= request.now &&
                   clearMask(pass, propagators[streamed.satellite], request.observer, request.mask,
                             request.settings) &&
                   pass.samples[8].time >= request.now;
        };
        // Bytes rather than vector<bool>, whose packed bits would make threads writing
        // neighbouring entries race.
        std::vector<char> kept(batch.size(), 0);
        if (request.mask.empty())
            for (size_t i = 0; i < batch.size(); ++i) kept[i] = keep(batch[i]);
        else
            parallelFor(batch.size(), job.threads, [&](size_t i, unsigned) { kept[i] = keep(batch[i]); });
        std::vector<UpcomingPass> passes;
        passes.reserve(batch.size());
        // Taken from the whole batch, not the kept passes, so progress is reported even when every
        // pass is dropped.
        const JulianDate reached = batch.back().start();
        for (size_t i = 0; i < batch.size(); ++i) {
            if (!kept[i]) continue;
            UpcomingPass& p = passes.emplace_back();
            p.satellite = batch[i].satellite;
            p.name = request.satellites[batch[i].satellite].name;
            p.pass = batch[i].pass;
        }
        found(std::move(passes), reached);
    });
}

}  // namespace

std::vector<SatPropagator> propagatorsOf(const UpcomingRequest& request) {
    std::vector<SatPropagator> propagators;
    propagators.reserve(request.satellites.size());
    for (const UpcomingSatellite& s : request.satellites) propagators.emplace_back(s.elements);
    return propagators;
}

PassStreamJob passStreamJobOf(const UpcomingRequest& request, const std::vector<SatPropagator>& propagators) {
    PassStreamJob job;
    job.satellites = &propagators;
    for (uint32_t i = 0; i < propagators.size(); ++i) job.chosen.push_back(i);
    job.observer.place = request.observer;
    job.from = request.from();
    job.to = request.to();
    job.settings = request.settings;
    job.threads = request.threads ? request.threads : defaultThreadCount();
    // Chunks as the tool chooses them: results come a chunk at a time, and
    // each chunk is work enough for every thread.
    job.chunkDays = 0.0;
    return job;
}

std::vector<UpcomingPass> findUpcomingPasses(const UpcomingRequest& request) {
    std::vector<UpcomingPass> passes;
    searchRequest(request, nullptr, [&](std::vector<UpcomingPass>&& found, JulianDate) {
        if (passes.empty())
            passes = std::move(found);
        else
            passes.insert(passes.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    });
    // A mask may move a rise later than the next pass's; without one they
    // come in order.
    if (!std::is_sorted(passes.begin(), passes.end(), startsBefore))
        std::stable_sort(passes.begin(), passes.end(), startsBefore);
    return passes;
}

UpcomingPasses::~UpcomingPasses() { stop(); }

// The flag is set before the join, so that the join need not wait for the full search. Afterwards
// no thread uses request_, and the destructor can let go of worker_, which must not be joinable
// then.
void UpcomingPasses::stop() {
    cancelled_ = true;
    if (worker_.joinable()) worker_.join();
}

void UpcomingPasses::cancel() {
    stop();
    std::lock_guard lock(mutex_);
    found_.clear();
    // With found_ empty and the finish marked as taken, later polls return false and leave shown_
    // alone until the next start.
    finishedTaken_ = true;
}

void UpcomingPasses::start(UpcomingRequest request) {
    // The worker reads request_ without a lock, so it must have ended before the request is
    // replaced.
    stop();
    request_ = std::move(request);
    oldRows_ = shown_;
    newRows_.clear();
    {
        std::lock_guard lock(mutex_);
        found_.clear();
        // Until the first chunk arrives, every old start counts as beyond the progress.
        reached_ = -std::numeric_limits<double>::infinity();
    }
    finishedTaken_ = false;
    cancelled_ = false;
    done_ = false;
    worker_ = std::thread([this] {
        searchRequest(request_, &cancelled_, [this](std::vector<UpcomingPass>&& passes, JulianDate reached) {
            std::lock_guard lock(mutex_);
            found_.insert(found_.end(), std::make_move_iterator(passes.begin()), std::make_move_iterator(passes.end()));
            reached_ = reached;
        });
        // Set after the last chunk was handed over, and left false by a cancelled search, whose
        // results are incomplete.
        done_ = !cancelled_.load();
    });
}

bool UpcomingPasses::poll() {
    // Read before found_ is emptied: if it is true here, the last chunk is already in found_. Read
    // afterwards, it could mark the search finished with that chunk still waiting.
    const bool done = done_.load();
    JulianDate reached;
    {
        std::lock_guard lock(mutex_);
        newRows_.insert(newRows_.end(), std::make_move_iterator(found_.begin()), std::make_move_iterator(found_.end()));
        const bool arrived = !found_.empty();
        found_.clear();
        reached = reached_;
        // A finish counts as a change once even without new passes, since old rows may have to go.
        if (!arrived && !(done && !finishedTaken_)) return false;
    }
    if (done) finishedTaken_ = true;
    shown_ = newRows_;
    // With progress at day 5.0, an old pass starting at 4.8 is dropped and one at 5.2 stays.
    if (!done)
        for (const UpcomingPass& old : oldRows_)
            if (old.pass.samples[0].time > reached) shown_.push_back(old);
    if (!std::is_sorted(shown_.begin(), shown_.end(), startsBefore))
        std::stable_sort(shown_.begin(), shown_.end(), startsBefore);
    return true;
}

}  // namespace orbilo
