/*
 * Gives out indices from one shared atomic counter, so a thread that finishes early simply takes
 * the next one.
 */
#include "passes/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace orbilo {

unsigned defaultThreadCount() { return std::max(1u, std::thread::hardware_concurrency()); }

void parallelFor(size_t count, unsigned threads, const std::function<void(size_t, unsigned)>& work) {
    std::atomic<size_t> next{0};
    auto run = [&](unsigned thread) {
        for (size_t i = next++; i < count; i = next++) work(i, thread);
    };
    // Never more threads than items: 8 threads for 3 items start two helpers beside the caller.
    const unsigned helpers = static_cast<unsigned>(std::min<size_t>(threads, count));
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < helpers; ++k) pool.emplace_back(run, k);
    run(0);
    for (std::thread& t : pool) t.join();
}

}  // namespace orbilo
