#pragma once
// The rotator daemon's commands this program uses, over one DaemonLink.
#include <optional>

#include "tracking/daemon_link.h"
#include "tracking/rotator_limits.h"

namespace orbilo {

struct RotatorPosition {
    double azDeg = 0.0, elDeg = 0.0;
    bool operator==(const RotatorPosition&) const = default;
};

class RotClient {
public:
    explicit RotClient(DaemonAddress address, LinkTimeouts timeouts = {}) : link_(std::move(address), timeouts) {}
    DaemonLink& link() { return link_; }

    DaemonReply setPosition(const RotatorPosition& p);  // to a hundredth of a degree
    DaemonReply readPosition(std::optional<RotatorPosition>& p);
    DaemonReply park();  // the rotator's own park position
    // The rotator's limits from \dump_state; a reply that is ok but names no
    // usable limits is garbage.
    DaemonReply readLimits(std::optional<RotatorLimits>& limits);

private:
    DaemonLink link_;
};

}  // namespace orbilo
