#pragma once
// What the radio's and the rotator's sessions share: program time carried
// from the window's tick to the moment a step is worked out on the worker,
// and the state of a daemon link as a step leaves it.
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "engine/time_base.h"
#include "tracking/daemon_link.h"
#include "tracking/daemon_worker.h"

namespace orbilo {

// Program time read at a tick and run on at its rate, so that what a step
// sends is worked out for the moment it is sent, however late the worker
// gets to it.
struct ProgramTimeline {
    JulianDate at = 0.0;
    std::chrono::steady_clock::time_point when{};
    double rate = 1.0;

    JulianDate now() const;
};

struct LinkReport {
    bool connected = false;
    std::string problem;  // while the link fails
    std::chrono::steady_clock::time_point nextTry{};
    std::optional<std::string> notice;  // a change from working to failing or back
};

// The link's state, taking its notice.
LinkReport linkReport(DaemonLink& link);

// The report a finished step left, taken once; empty while a step runs.
template <typename Report>
std::optional<Report> takeFinished(const DaemonWorker& worker, std::optional<Report>& report) {
    if (worker.busy() || !report) return std::nullopt;
    return std::exchange(report, std::nullopt);
}

}  // namespace orbilo
