// The worker thread the program's daemon commands run on: one job at a
// time, the caller never waits unless it asks to, and what a job wrote is
// there once the worker reads idle.
#include "tracking/daemon_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace orbilo {
namespace {

using namespace std::chrono_literals;

TEST(DaemonWorker, RunsOneJobAtATimeWithoutTheCallerWaiting) {
    DaemonWorker worker;
    std::atomic<bool> release{false};
    int written = 0;
    // The job runs until released below: a start() that waited would never return.
    ASSERT_TRUE(worker.start([&] {
        while (!release) std::this_thread::sleep_for(1ms);
        written = 42;
    }));
    EXPECT_TRUE(worker.busy());
    EXPECT_FALSE(worker.start([&] { written = -1; }));  // refused while one runs
    release = true;
    worker.wait();
    EXPECT_FALSE(worker.busy());
    EXPECT_EQ(written, 42);
    ASSERT_TRUE(worker.start([&] { ++written; }));
    worker.wait();
    EXPECT_EQ(written, 43);
}

TEST(DaemonWorker, GoingAwayWaitsForTheJobUnderWay) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    {
        DaemonWorker worker;
        ASSERT_TRUE(worker.start([done] {
            std::this_thread::sleep_for(50ms);
            *done = true;
        }));
    }
    EXPECT_TRUE(*done);
}

}  // namespace
}  // namespace orbilo
