/*
 * Steps the engaged rotator on a worker thread and plans the pass it follows. startStep applies
 * waiting settings while the worker is idle, decides whether a step is due and starts step with
 * copies of its inputs. step works in a fixed order: connect, learn the limits, plan a pass within
 * them, then work out and perhaps send the position, and leave a report. The plan, the limits and
 * the last phase stay in the session from one step to the next, and passOver and the search rules
 * read them to tell when a new plan is needed.
 */
#include "ui/desktop/rot_session.h"

#include <utility>

#include "engine/constants.h"
#include "passes/window_passes.h"

namespace orbilo {

namespace {

constexpr double kSecond = 1.0 / 86400.0;
constexpr double kParkingTime = 60.0 * kSecond;  // parking is given up after this
constexpr double kSearchAgain = 1.0 / 24.0;      // no pass found: looked for again an hour later
constexpr auto kProbeEvery = std::chrono::seconds(1);

}  // namespace

std::optional<TrackedPass> nextTrackedPass(const SatPropagator& satellite, const GeoPoint& place, JulianDate from,
                                           const RotatorSettings& settings, const RotatorLimits& limits) {
    ObserverFrame frame;
    frame.place = place;
    PassSearchSettings search;
    search.mode = PassMode::All;
    search.minCulmination = settings.minElevationDeg * kDegree;
    // From a little before, so that a pass under way is found too.
    for (const PassRecord& p : findPassesInWindow(satellite.elements(), frame, from - 0.1, from + 7.0, search)) {
        const JulianDate end = p.samples[kPassSamples - 1].time;
        // The search starts 0.1 day, or 2.4 hours, before from, so it can return passes that have
        // already ended.
        if (end <= from) continue;
        auto tracked = trackPass(satellite, place, p.samples[0].time - 60 * kSecond, end + 60 * kSecond, settings, limits);
        if (tracked && tracked->set > from) return tracked;
    }
    return std::nullopt;
}

RotSession::RotSession(DaemonAddress address, const RotatorSettings& settings, std::optional<RotatorLimits> userLimits,
                       LinkTimeouts timeouts)
    : client_(std::move(address), timeouts), userLimits_(userLimits),
      control_(settings, userLimits.value_or(RotatorLimits{})) {}

RotSession::~RotSession() { worker_.wait(); }

void RotSession::setSettings(const RotatorSettings& settings, std::optional<RotatorLimits> userLimits) {
    pendingSettings_ = settings;
    pendingLimits_ = userLimits;
}

// Between steps only: the controller is the worker's while one runs.
void RotSession::applySettings() {
    if (!pendingSettings_) return;
    // The user's limits come first, then those learnt from the daemon, then the defaults.
    const RotatorLimits limits = pendingLimits_ ? *pendingLimits_ : limitsFromDaemon_ ? control_.limits() : RotatorLimits{};
    RotatorControl next(*pendingSettings_, limits);
    // A new controller has no pass; the present one carries over until the next step with a
    // satellite plans again.
    if (control_.pass()) next.setPass(*control_.pass());
    control_ = std::move(next);
    if (!pendingLimits_ && userLimits_) limitsFromDaemon_ = false;  // asked for again
    userLimits_ = pendingLimits_;
    pendingSettings_.reset();
    replan_ = true;
}

bool RotSession::startStep(const ProgramTimeline& time, double intervalSeconds, const SatPropagator* satellite,
                           const GeoPoint& place, bool commanding) {
    if (worker_.busy()) return false;
    commanding = commanding && satellite;
    applySettings();
    const JulianDate t = time.now();
    const auto wall = std::chrono::steady_clock::now();
    if (commanding) {
        // The second test catches program time set back: after a step at 12:00 with the clock
        // moved to 11:00, the first test alone would hold the rotator still for an hour.
        if (t < nextStep_ && t >= lastStep_) return false;
        lastStep_ = t;
        nextStep_ = t + intervalSeconds * kSecond;
    } else if (wall < nextProbe_) {
        return false;
    }
    nextProbe_ = wall + kProbeEvery;
    // The request is cleared only when there is a satellite to plan for; without one it waits for
    // a later step.
    const bool replan = satellite && std::exchange(replan_, false);
    std::optional<SatPropagator> copy;
    if (satellite) copy = *satellite;
    return worker_.start([this, time, copy, place, commanding, replan] { step(time, copy, place, commanding, replan); });
}

bool RotSession::passOver(JulianDate t) const {
    if (!pass_ || t <= pass_->set) return false;
    // A pass that has set is kept only while the last step was parking, and for 60 seconds of
    // program time at most. With the set at 12:00:00, a rotator still parking at 12:00:40 keeps
    // the pass, and at 12:01:01 it is over.
    return control_.parkedAfterPass() || lastPhase_ != RotatorPhase::Parking || t > pass_->set + kParkingTime;
}

// Once a connection is made: true when limits were learnt.
bool RotSession::readLimits(JulianDate t) {
    std::optional<RotatorLimits> limits;
    const DaemonReply reply = client_.readLimits(limits);
    // A garbled answer still counts as an answer, or the daemon would be asked again at each step;
    // the limits in use then stay as they are.
    if (!reply.ok() && reply.kind != ReplyKind::Garbage) return false;  // asked again once connected
    limitsFromDaemon_ = true;
    if (!limits) return false;
    control_.setLimits(*limits);
    // A pass not yet begun is planned again for the rotator's own range.
    return !pass_ || t < pass_->rise - control_.settings().leadMinutes / 1440.0;
}

void RotSession::step(ProgramTimeline time, std::optional<SatPropagator> satellite, GeoPoint place, bool commanding,
                      bool replan) {
    RotReport r;
    r.time = time.now();
    const JulianDate t = r.time;
    DaemonLink& link = client_.link();
    // Before the planning below, so that a pass not yet begun is planned within the limits just
    // learnt.
    if (link.connect().ok() && !userLimits_ && !limitsFromDaemon_ && readLimits(t)) replan = true;

    // A fruitless search covers a whole week, so it is repeated only after an hour of program
    // time, not at each step.
    const bool noneFound = searched_ && !pass_;
    if (satellite &&
        (replan || !searched_ || t < plannedFrom_ || passOver(t) || (noneFound && t > plannedFrom_ + kSearchAgain))) {
        pass_ = nextTrackedPass(*satellite, place, t, control_.settings(), control_.limits());
        plannedFrom_ = t;
        searched_ = true;
        if (pass_) control_.setPass(*pass_);
    }

    if (satellite) r.look = skyLookAt(*satellite, place, t);
    if (r.look) {
        // The controller is stepped while held as well, so the report can show the step; only
        // updateRotator below gets the client to send it.
        const RotatorStep s = control_.step(t, r.look->azDeg, r.look->elDeg);
        if (commanding) {
            r.update = updateRotator(&client_, control_, s);
            r.commanded = true;
        } else {
            r.update.step = s;
        }
        // Read by passOver at the next step.
        lastPhase_ = s.phase;
    }
    if (link.connected()) client_.readPosition(r.position);
    if (pass_) r.pass = PlannedPass{pass_->rise, pass_->set, pass_->path.start(), pass_->path.flipped()};
    r.searched = searched_ && !pass_;
    r.limits = control_.limits();
    r.limitsFromDaemon = limitsFromDaemon_;
    r.link = linkReport(link);
    report_ = std::move(r);
}

std::optional<RotReport> RotSession::takeReport() { return takeFinished(worker_, report_); }

}  // namespace orbilo
