/*
 * Carries one controller step to its device and reports back to the controller what the device
 * took. For the rig the order matters: connect, note a new connection, read the frequencies back,
 * compute the step, send it, report. The rotator's step arrives already computed, so there it is
 * only sent and, when answered with Ok, accepted.
 */
#include "tracking/daemon_steps.h"

namespace orbilo {

namespace {

void record(RigUpdate& u, const char* what, const DaemonReply& reply) {
    if (!u.worst || u.worst->ok()) u.worst = reply;
    if (reply.kind == ReplyKind::Refused) u.refused.emplace_back(what, reply);
}

}  // namespace

RigUpdate updateRig(RigClient* rig, RigControl& control, JulianDate t, double rangeRateKms) {
    RigUpdate u;
    if (!rig) {
        u.step = control.step(t, rangeRateKms);
        control.accepted(u.step.setup, u.step.downlinkHz, u.step.uplinkHz);
        return u;
    }
    DaemonLink& link = rig->link();
    if (const DaemonReply connection = link.connect(); !connection.ok()) record(u, "connection", connection);
    // Comes before control.step below, so that the step computed in this same call already follows
    // the resend.
    if (link.takeReconnected()) control.resend();
    if (link.connected()) {
        std::optional<double> down, up;
        if (control.tuning().downlinkHz) rig->readFrequency(down);
        // The read before may have lost the link, so it is tested again.
        if (control.splitUplink() && link.connected()) rig->readSplitFrequency(up);
        control.readBack(down, up, rangeRateKms);
    }
    u.step = control.step(t, rangeRateKms);
    const RigTuning& tuning = control.tuning();
    if (u.step.setup) {
        // A part the radio refuses is told, not retried: it keeps its own setting.
        if (!tuning.mode.empty()) record(u, "mode", rig->setMode(tuning.mode));
        if (control.splitUplink()) {
            record(u, "split", rig->setSplit(true));
            if (!tuning.uplinkMode.empty()) record(u, "split mode", rig->setSplitMode(tuning.uplinkMode));
        }
        if (tuning.ctcssHz) record(u, "CTCSS tone", rig->setCtcssTone(*tuning.ctcssHz));
    }
    // Judged by the link and not by the answers: a refused mode or tone still counts as taken
    // while the connection stands, but a setup during which the link was lost does not.
    const bool setupTaken = u.step.setup && link.connected();
    std::optional<double> downTaken, upTaken;
    if (u.step.downlinkHz) {
        const DaemonReply r = rig->setFrequency(*u.step.downlinkHz);
        record(u, "downlink frequency", r);
        // Stays empty after a refusal or a time-out, so the controller hears only of frequencies
        // answered with Ok.
        if (r.ok()) downTaken = u.step.downlinkHz;
    }
    if (u.step.uplinkHz) {
        const DaemonReply r = rig->setSplitFrequency(*u.step.uplinkHz);
        record(u, "uplink frequency", r);
        if (r.ok()) upTaken = u.step.uplinkHz;
    }
    control.accepted(setupTaken, downTaken, upTaken);
    return u;
}

RotatorUpdate updateRotator(RotClient* rot, RotatorControl& control, const RotatorStep& step) {
    RotatorUpdate u;
    u.step = step;
    if (!step.point && !step.park) return u;
    if (!rot) {
        control.accepted(step);
        return u;
    }
    if (const DaemonReply connection = rot->link().connect(); !connection.ok()) {
        u.reply = connection;
        return u;
    }
    if (rot->link().takeReconnected()) control.resend();
    // Park wins when both are set; without park, the test at the top has made sure that point
    // holds a value.
    u.reply = step.park ? rot->park() : rot->setPosition(*step.point);
    if (u.reply->ok()) control.accepted(step);
    return u;
}

}  // namespace orbilo
