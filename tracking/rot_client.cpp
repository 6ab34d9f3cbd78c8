/*
 * Words rotator commands for the daemon and turns its answers into positions and limits. Both
 * reads clear their output first and fill it just when the whole answer is usable, so a caller can
 * rely on ok().
 */
#include "tracking/rot_client.h"

#include "tracking/daemon_number.h"

namespace orbilo {

DaemonReply RotClient::setPosition(const RotatorPosition& p) {
    return link_.command("P " + daemonNumber(p.azDeg, 2) + " " + daemonNumber(p.elDeg, 2));
}

DaemonReply RotClient::readPosition(std::optional<RotatorPosition>& p) {
    DaemonReply reply = link_.command("p");
    p.reset();
    if (!reply.ok()) return reply;
    const auto az = reply.value("Azimuth"), el = reply.value("Elevation");
    // Both angles must parse: one alone gives no position and turns the reply into Garbage.
    const auto azDeg = az ? parseDaemonNumber(*az) : std::nullopt, elDeg = el ? parseDaemonNumber(*el) : std::nullopt;
    if (azDeg && elDeg) p = RotatorPosition{*azDeg, *elDeg};
    else reply.kind = ReplyKind::Garbage;
    return reply;
}

DaemonReply RotClient::park() { return link_.command("K"); }

DaemonReply RotClient::readLimits(std::optional<RotatorLimits>& limits) {
    DaemonReply reply = link_.command("\\dump_state");
    // Emptied even if the command fails, so limits from an earlier call do not linger.
    limits.reset();
    if (!reply.ok()) return reply;
    limits = rotatorLimitsFromDump(reply.lines);
    if (!limits) reply.kind = ReplyKind::Garbage;
    return reply;
}

}  // namespace orbilo
