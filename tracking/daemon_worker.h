#pragma once
// A thread of its own for a daemon's commands. Each answer is waited for
// (tens of milliseconds from a radio, up to the link's time-out from a
// daemon that has gone quiet), so a window hands its steps to a worker and
// collects them on a later tick instead of waiting itself. One job runs at a
// time; while it runs, what it works on belongs to it.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace orbilo {

class DaemonWorker {
public:
    DaemonWorker();
    // Waits for the job under way.
    ~DaemonWorker();
    DaemonWorker(const DaemonWorker&) = delete;
    DaemonWorker& operator=(const DaemonWorker&) = delete;

    // Starts the job unless one is under way; false when one is.
    bool start(std::function<void()> job);
    // True while a job runs. Once it reads false, everything the job wrote
    // may be read.
    bool busy() const;
    // Waits until the job under way is done.
    void wait() const;

private:
    void run();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace orbilo
