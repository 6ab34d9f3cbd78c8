#pragma once
// One step of each controller carried out through its daemon client: what
// the command-line tool does at every update, and what the program will do.
// Without a client (a dry run) the step is taken as accepted.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tracking/rig_client.h"
#include "tracking/rig_control.h"
#include "tracking/rot_client.h"
#include "tracking/rotator_control.h"

namespace orbilo {

struct RigUpdate {
    RigStep step;
    std::optional<DaemonReply> worst;  // the first answer that was not ok, else the last
    std::vector<std::pair<std::string, DaemonReply>> refused;  // what the device said no to
};

// After a reconnection everything is sent again; the frequencies the user
// turned the radio to are read back first, then the step is sent.
RigUpdate updateRig(RigClient* rig, RigControl& control, JulianDate t, double rangeRateKms);

struct RotatorUpdate {
    RotatorStep step;
    std::optional<DaemonReply> reply;  // when a command was sent
};

RotatorUpdate updateRotator(RotClient* rot, RotatorControl& control, const RotatorStep& step);

}  // namespace orbilo
