#pragma once
// When the next computation falls due, on the system's millisecond counter.
// The counter wraps at 2^32 ms (about 49.7 days); the test works on the
// unsigned time since scheduling, which stays right across the wrap, so a
// computation is never held back by the wrap.
#include <cstdint>

namespace orbilo {

struct DueTimer {
    uint32_t nextDue = 0;  // counter value after which the computation is due
    uint32_t waitMs = 0;   // the wait that led to nextDue

    // Due once the counter has reached nextDue, so that timer events that
    // come exactly on time keep the interval (a strict "passed" would lose
    // a whole timer period on every computation); a reset timer is due at
    // once.
    bool isDue(uint32_t now) const { return static_cast<uint32_t>(now - (nextDue - waitMs)) >= waitMs; }
    void schedule(uint32_t now, uint32_t wait) {
        nextDue = now + wait;
        waitMs = wait;
    }
    void reset() { *this = DueTimer{}; }
};

}  // namespace orbilo
