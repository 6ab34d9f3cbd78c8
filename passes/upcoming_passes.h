#pragma once
// The upcoming passes of a set of satellites, searched on worker threads in
// the background while the user interface goes on: start a search for its
// inputs, poll from the user-interface thread for what it found, start again
// when an input changes. Old passes are shown until new ones replace them,
// so the list never empties because a search is running.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/element_set.h"
#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "passes/pass_record.h"
#include "passes/pass_search_settings.h"
#include "passes/pass_stream.h"
#include "store/horizon_mask.h"

namespace orbilo {

// The search starts this long before program time, so that a pass already
// under way (one that rose at most this long ago) shows its real rise.
constexpr double kUnderWayLookBack = 0.25;  // days

struct UpcomingSatellite {
    int32_t noradId = 0;
    std::string name;
    ElementSet elements;
};

struct UpcomingRequest {
    std::vector<UpcomingSatellite> satellites;  // the order that breaks ties between equal starts
    GeoPoint observer;
    JulianDate now = 0.0;   // program time when the search starts
    double spanDays = 1.0;  // how far ahead of now
    PassSearchSettings settings;
    HorizonMask mask;       // empty: the plain horizon
    unsigned threads = 0;   // 0: the processors of the machine

    // The window searched: from the look-back before now to the span after it.
    JulianDate from() const { return now - kUnderWayLookBack; }
    JulianDate to() const { return now + spanDays; }
};

struct UpcomingPass {
    uint32_t satellite = 0;  // index into the satellites of the request that found it
    std::string name;        // the satellite's
    PassRecord pass;
};

class UpcomingPasses {
public:
    UpcomingPasses() = default;
    ~UpcomingPasses();
    UpcomingPasses(const UpcomingPasses&) = delete;
    UpcomingPasses& operator=(const UpcomingPasses&) = delete;

    // Stops the search under way, if any, and starts one for the request.
    // The passes shown so far stay until poll() brings new ones.
    void start(UpcomingRequest request);
    // Stops the search under way; what it found so far stays shown.
    void cancel();

    // Takes in what the search found since the last call: new passes replace
    // the old ones up to the new search's progress, old ones beyond it stay
    // until the search gets there, and when it is done only its own remain.
    // Passes that ended before the request's now are left out. True when
    // passes() changed.
    bool poll();
    bool searching() const { return worker_.joinable() && !done_.load(); }

    // In start order, the satellites' order among equal starts.
    const std::vector<UpcomingPass>& passes() const { return shown_; }
    // The newest request.
    const UpcomingRequest& request() const { return request_; }

private:
    void stop();

    UpcomingRequest request_;
    std::thread worker_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};

    std::mutex mutex_;  // guards found_ and reached_
    std::vector<UpcomingPass> found_;
    JulianDate reached_ = 0.0;  // every pass starting before this has been handed on

    bool finishedTaken_ = false;
    std::vector<UpcomingPass> newRows_;
    std::vector<UpcomingPass> shown_;
    std::vector<UpcomingPass> oldRows_;  // of the search before, still shown beyond newRows_
};

// The streamed search the request makes (over the propagators of its
// satellites, which must outlive the job), as the tool would run it.
std::vector<SatPropagator> propagatorsOf(const UpcomingRequest& request);
PassStreamJob passStreamJobOf(const UpcomingRequest& request, const std::vector<SatPropagator>& propagators);

// The whole search at once, on the calling thread's helpers: what poll()
// shows when a search has finished.
std::vector<UpcomingPass> findUpcomingPasses(const UpcomingRequest& request);

}  // namespace orbilo
