/*
 * Steps the engaged radio on a worker thread, so that a slow daemon never holds up the window.
 * startStep first brings the controller up to date with waiting changes, then hands step its own
 * copies of time, satellite and place; step commands the radio or only keeps the connection, reads
 * it back and leaves a report for takeReport. Controller, client and report carry no lock: the
 * window's thread leaves them alone while the worker is busy.
 */
#include "ui/desktop/rig_session.h"

#include "tracking/rotator_control.h"

namespace orbilo {

namespace {
constexpr auto kProbeEvery = std::chrono::seconds(1);
}

RigSession::RigSession(DaemonAddress address, const RigTuning& tuning, const RigSettings& settings,
                       LinkTimeouts timeouts)
    : client_(std::move(address), timeouts), tuning_(tuning), settings_(settings), control_(tuning, settings) {}

RigSession::~RigSession() { worker_.wait(); }

void RigSession::setTuning(const RigTuning& tuning) {
    tuning_ = tuning;
    // A centre asked for earlier belonged to the old tuning and must not be laid over the new one.
    moveTo_.reset();
    rebuild_ = true;
}

void RigSession::setSettings(const RigSettings& settings) {
    settings_ = settings;
    rebuild_ = true;
}

void RigSession::moveDownlink(double hz) { moveTo_ = hz; }

bool RigSession::startStep(const ProgramTimeline& time, const SatPropagator* satellite, const GeoPoint& place,
                           bool commanding) {
    if (worker_.busy()) return false;
    commanding = commanding && satellite;
    const JulianDate t = time.now();
    // Program time set back: the controller's steps start again from there.
    if (rebuild_ || t < lastStep_) {
        // The knob's centre carries over unless the tuning itself changed.
        if (!rebuild_) tuning_ = control_.tuning();
        control_ = RigControl(tuning_, settings_);
        rebuild_ = false;
        // A held step does not set this again, so an old value would keep t below it and rebuild
        // the controller at each call.
        lastStep_ = 0.0;
    }
    // After the rebuild, so that the new controller gets the centre too.
    if (moveTo_) {
        control_.retune(*moveTo_);
        tuning_ = control_.tuning();
        moveTo_.reset();
    }
    const auto wall = std::chrono::steady_clock::now();
    // Program time may run fast or stand still, so a held connection goes by the real clock.
    if (commanding ? !control_.due(t) : wall < nextProbe_) return false;
    if (commanding) lastStep_ = t;
    nextProbe_ = wall + kProbeEvery;
    std::optional<SatPropagator> copy;
    if (satellite) copy = *satellite;
    return worker_.start([this, time, copy, place, commanding] { step(time, copy, place, commanding); });
}

void RigSession::step(ProgramTimeline time, std::optional<SatPropagator> satellite, GeoPoint place, bool commanding) {
    RigReport r;
    r.time = time.now();
    const auto look = satellite ? skyLookAt(*satellite, place, r.time) : std::nullopt;
    r.located = look.has_value();
    if (look) r.rangeRateKms = look->rangeRateKms;
    DaemonLink& link = client_.link();
    if (commanding && look) {
        r.update = updateRig(&client_, control_, r.time, look->rangeRateKms);
        r.commanded = true;
    } else {
        link.connect();
    }
    // What the radio holds now, for the view.
    if (link.connected() && control_.tuning().downlinkHz) client_.readFrequency(r.radioDownlinkHz);
    if (link.connected() && control_.splitUplink()) client_.readSplitFrequency(r.radioUplinkHz);
    r.tuning = control_.tuning();
    r.link = linkReport(link);
    report_ = std::move(r);
}

std::optional<RigReport> RigSession::takeReport() {
    std::optional<RigReport> r = takeFinished(worker_, report_);
    // A change made while the step ran is newer than the report's tuning and must not be
    // overwritten by it.
    if (r && r->commanded && !rebuild_ && !moveTo_) tuning_ = r->tuning;
    return r;
}

}  // namespace orbilo
