#pragma once
// When a live page draws: after the tracking engine computed, and on the
// first tick after the user changed what the picture shows (a zoom, a panel
// mode, a rotation), so that the change shows at once instead of at the next
// computation.
namespace orbilo {

class PendingRedraw {
public:
    void request() { pending_ = true; }
    // Whether this tick draws; clears the request.
    bool take(bool computedThisTick) {
        if (!computedThisTick && !pending_) return false;
        pending_ = false;
        return true;
    }
    bool pending() const { return pending_; }

private:
    bool pending_ = true;  // the first tick draws
};

}  // namespace orbilo
