#pragma once
// A calculation run: every selected satellite of the satellite database,
// searched over the pass window on worker threads, the passes handed to the
// pass list in batches, each sorted once as the search finds it. The list
// ends up as if each pass had been inserted on its own in the order of the
// satellites' view, one satellite after the other: in start-time order,
// after any pass that starts no later, the satellites' view order among
// equal starts. The owner collects the batches from its timer, on its own
// thread, and shows the run's progress; the search goes on meanwhile.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/time_base.h"
#include "passes/pass_db.h"
#include "passes/pass_record.h"
#include "passes/pass_search_settings.h"
#include "passes/pass_stream.h"
#include "store/sat_db.h"

namespace orbilo {

struct PassWindow {
    JulianDate from = 0.0;
    JulianDate thru = 0.0;
};

// How far a run has come, 0..100: the part done of the work of the run.
int runPercent(uint64_t done, uint64_t total);

class PassCalculation {
public:
    PassCalculation() = default;
    ~PassCalculation();  // stops a run in progress
    PassCalculation(const PassCalculation&) = delete;
    PassCalculation& operator=(const PassCalculation&) = delete;

    // Begins a run over the satellites selected now, in view order, with
    // the observer's latitude, longitude and altitude for the whole run,
    // searched on `threads` threads. False (and no run) when none is selected.
    bool start(const SatDBInterface& satellites, const ObserverFrame& observer, const PassWindow& window,
               const PassSearchSettings& settings, unsigned threads);
    // Hands the passes found since the last call to the list. The passes the
    // list has no room for are dropped and counted. True once the search has
    // ended and all it found has been handed over: the run is over.
    bool collect(PassDBInterface& passes);
    // Ends the search after the calls in hand; what it found waits for collect.
    void stop();
    // Blocks until a batch waits for collect or the search has ended, at most
    // for the limit. For those that drive a run without an event loop.
    void waitForResults(std::chrono::milliseconds limit) const;

    // From start until collect has seen the end, or until stop.
    bool running() const { return running_; }
    int satCount() const { return static_cast<int>(names_.size()); }
    int percent() const;
    // The satellite a search thread took up last.
    const std::string& satelliteName() const;
    // Passes found in this run that the list had no room for.
    long droppedPasses() const { return dropped_; }

private:
    // What the search thread and the owner share.
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::vector<PassRecord>> ready;  // batches, in the order found
        bool searchEnded = false;
        std::atomic<bool> stop{false};
        PassStreamProgress progress;
    };
    void search(PassStreamJob job);
    void join();

    bool running_ = false;
    long dropped_ = 0;
    std::vector<SatPropagator> satellites_;  // the selected ones, in view order
    std::vector<std::string> names_;
    std::unique_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace orbilo
