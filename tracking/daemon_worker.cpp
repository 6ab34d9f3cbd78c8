/*
 * Runs jobs one at a time on a thread that lives as long as the object. start() stores the job and
 * sets busy_ under the mutex; run() takes the job out, works with the mutex released and then
 * clears busy_. Both sides wait on changed_, hence notify_all.
 */
#include "tracking/daemon_worker.h"

namespace orbilo {

// thread_ is declared last, so the mutex, the condition and the flags exist before run() touches
// them.
DaemonWorker::DaemonWorker() : thread_([this] { run(); }) {}

DaemonWorker::~DaemonWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool DaemonWorker::start(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (busy_ || stopping_) return false;
        job_ = std::move(job);
        busy_ = true;
    }
    changed_.notify_all();
    return true;
}

bool DaemonWorker::busy() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

void DaemonWorker::wait() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void DaemonWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A job started before the stop still runs: its owner waits for it.
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        if (!busy_) return;
        std::function<void()> job = std::move(job_);
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace orbilo
