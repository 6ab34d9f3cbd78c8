#include "passes/upcoming_passes.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/parallel_for.h"
#include "passes/masked_pass.h"
#include "passes/pass_stream.h"

namespace orbilo {
namespace {

bool startsBefore(const UpcomingPass& a, const UpcomingPass& b) {
    return a.pass.samples[0].time < b.pass.samples[0].time;
}

// The streamed search of the request. The stream carries text from the
// workers; here that is the record itself, cut to the mask on the worker
// that found it, or nothing for a pass the mask hides. found gets the
// passes in start order of the plain search, with the start that search gave.
void searchRequest(const UpcomingRequest& request, const std::function<bool()>& stopped,
                   const std::function<void(UpcomingPass, JulianDate searchedStart)>& found) {
    const std::vector<SatPropagator> propagators = propagatorsOf(request);
    PassStreamJob job = passStreamJobOf(request, propagators);
    job.stopped = stopped;
    auto format = [&](uint32_t satellite, const PassRecord& pass) -> std::string {
        PassRecord kept = pass;
        if (pass.samples[8].time < request.now) return {};
        if (!clearMask(kept, propagators[satellite], request.observer, request.mask, request.settings)) return {};
        if (kept.samples[8].time < request.now) return {};
        return std::string(reinterpret_cast<const char*>(&kept), sizeof kept);
    };
    auto write = [&](const StreamedPass& streamed) {
        if (streamed.text.size() != sizeof(PassRecord)) return;
        UpcomingPass pass;
        pass.satellite = streamed.satellite;
        pass.name = request.satellites[streamed.satellite].name;
        std::memcpy(static_cast<void*>(&pass.pass), streamed.text.data(), sizeof(PassRecord));
        found(std::move(pass), streamed.start);
    };
    streamPasses(job, format, write);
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
    searchRequest(request, {}, [&](UpcomingPass pass, JulianDate) { passes.push_back(std::move(pass)); });
    // A mask may move a rise later than the next pass's; without one they
    // come in order.
    if (!std::is_sorted(passes.begin(), passes.end(), startsBefore))
        std::stable_sort(passes.begin(), passes.end(), startsBefore);
    return passes;
}

UpcomingPasses::~UpcomingPasses() { stop(); }

void UpcomingPasses::stop() {
    cancelled_ = true;
    if (worker_.joinable()) worker_.join();
}

void UpcomingPasses::cancel() {
    stop();
    std::lock_guard lock(mutex_);
    found_.clear();
    finishedTaken_ = true;
}

void UpcomingPasses::start(UpcomingRequest request) {
    stop();
    request_ = std::move(request);
    oldRows_ = shown_;
    newRows_.clear();
    {
        std::lock_guard lock(mutex_);
        found_.clear();
        reached_ = -std::numeric_limits<double>::infinity();
    }
    finishedTaken_ = false;
    cancelled_ = false;
    done_ = false;
    worker_ = std::thread([this] {
        searchRequest(
            request_, [this] { return cancelled_.load(); },
            [this](UpcomingPass pass, JulianDate searchedStart) {
                std::lock_guard lock(mutex_);
                found_.push_back(std::move(pass));
                reached_ = searchedStart;
            });
        done_ = !cancelled_.load();
    });
}

bool UpcomingPasses::poll() {
    const bool done = done_.load();
    JulianDate reached;
    {
        std::lock_guard lock(mutex_);
        newRows_.insert(newRows_.end(), std::make_move_iterator(found_.begin()), std::make_move_iterator(found_.end()));
        const bool arrived = !found_.empty();
        found_.clear();
        reached = reached_;
        if (!arrived && !(done && !finishedTaken_)) return false;
    }
    if (done) finishedTaken_ = true;
    shown_ = newRows_;
    if (!done)
        for (const UpcomingPass& old : oldRows_)
            if (old.pass.samples[0].time > reached) shown_.push_back(old);
    if (!std::is_sorted(shown_.begin(), shown_.end(), startsBefore))
        std::stable_sort(shown_.begin(), shown_.end(), startsBefore);
    return true;
}

}  // namespace orbilo
