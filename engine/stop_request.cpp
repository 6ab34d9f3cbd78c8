#include "engine/stop_request.h"

#include <atomic>

namespace orbilo {

namespace {
// Lock-free, so that a signal handler may set it.
std::atomic<bool> stopAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

void requestStop() noexcept { stopAsked.store(true, std::memory_order_relaxed); }

bool stopRequested() noexcept { return stopAsked.load(std::memory_order_relaxed); }

void clearStopRequest() noexcept { stopAsked.store(false, std::memory_order_relaxed); }

}  // namespace orbilo
