/*
 * Turns window ticks into work for two device sessions and into a scene for the view. A tick takes
 * over the inputs, renews the transmitter choice, the propagator and the rotator's plan where the
 * inputs changed, collects finished reports and only then starts the next steps. Reports are
 * absorbed into the shown state, from which status() and scene() build their texts. Tuning flows
 * from the chosen transmitter into tuning_ and on to the radio's session. A session that is
 * dropped stays in a retired list until it is idle.
 */
#include "ui/desktop/radio_logic.h"

#include <algorithm>
#include <cmath>

#include "engine/doppler.h"
#include "engine/time_text.h"
#include "ui/dialogs/number_text.h"
#include "ui/dialogs/transmitter_form.h"

namespace orbilo {

namespace {

// Compares exactly: a place that was not touched is equal to its stored copy, and a change,
// however small, makes tick() replan the rotator.
bool samePlace(const GeoPoint& a, const GeoPoint& b) {
    return a.latitudeRad == b.latitudeRad && a.longitudeRad == b.longitudeRad && a.altitudeKm == b.altitudeKm;
}

bool sameElements(const ElementSet& a, const ElementSet& b) {
    return a.noradId == b.noradId && a.epochJd == b.epochJd && a.meanMotion == b.meanMotion &&
           a.meanAnomaly == b.meanAnomaly && a.raan == b.raan && a.inclination == b.inclination &&
           a.eccentricity == b.eccentricity && a.argPerigee == b.argPerigee && a.bstar == b.bstar;
}

// "437.809 312 MHz": to the hertz, the digits grouped as a radio's display groups them.
std::string frequencyText(double hz) {
    // 437809312 Hz becomes "437.809312"; the text has six decimals, so the space goes in three
    // characters from the end.
    std::string text = fixedText(hz / 1e6, 6);
    text.insert(text.size() - 3, " ");
    return text + " MHz";
}

std::string degreesText(double deg) { return fixedText(deg, 1) + "\u00b0"; }

std::string wholeHz(double hz) { return fixedText(std::round(hz), 0); }

// Where a rotator position points: one flipped over the top folded back.
PanelDirection directionOf(const RotatorPosition& p) {
    // Azimuth 200 with elevation 120 lies past the zenith: it becomes azimuth 380 and elevation
    // 60, and the wrap below brings the azimuth to 20.
    double az = p.azDeg, el = p.elDeg;
    if (el > 90.0) {
        az += 180.0;
        el = 180.0 - el;
    }
    // fmod keeps the sign of its argument, so -10 stays -10 and needs the added turn to become
    // 350.
    az = std::fmod(az, 360.0);
    if (az < 0.0) az += 360.0;
    return {az, el};
}

StatusTone toneOf(const DeviceStatus& s) {
    switch (s.state) {
    case LinkState::NotEngaged: return StatusTone::Idle;
    case LinkState::Connecting: return StatusTone::Busy;
    case LinkState::Connected: return s.held ? StatusTone::Warning : StatusTone::Good;
    case LinkState::Failed: return StatusTone::Bad;
    }
    return StatusTone::Idle;
}

// The address as the link writes it, or as typed when it is none.
std::string addressText(const std::string& typed, int defaultPort) {
    const auto a = parseDaemonAddress(typed, defaultPort);
    return a ? a->text() : typed;
}

// What went wrong with one part of a step: the parts the device refused.
std::string refusalsText(const std::vector<std::pair<std::string, DaemonReply>>& refused) {
    std::string text;
    for (const auto& [what, reply] : refused) text += "; " + what + " refused (RPRT " + std::to_string(reply.code) + ")";
    return text;
}

// A refusal is an answer over a working link, so it does not count here; absorb() then still looks
// at which parts were taken.
bool linkFailure(const std::optional<DaemonReply>& reply) {
    return reply && !reply->ok() && reply->kind != ReplyKind::Refused;
}

// What the view shows of a device, cleared but for its command lines.
template <typename Shown>
void clearShown(Shown& shown) {
    // The command log is moved out before the rest is replaced, so it survives a new engagement or
    // a new satellite.
    Shown fresh;
    fresh.commands = std::move(shown.commands);
    shown = std::move(fresh);
}

// Matches by the part's name, so the names absorb() passes must be spelled as the session writes
// them into refused; another spelling would show a refused frequency as taken.
bool refusedPart(const RigUpdate& u, const char* what) {
    return std::any_of(u.refused.begin(), u.refused.end(), [&](const auto& r) { return r.first == what; });
}

}  // namespace

std::string deviceStatusText(const DeviceStatus& s) {
    std::string text;
    switch (s.state) {
    case LinkState::NotEngaged: return "not engaged";
    case LinkState::Connecting: text = "connecting to " + s.address; break;
    case LinkState::Connected: text = "connected to " + s.address; break;
    case LinkState::Failed:
        text = "failed: " + s.address + ": " + s.problem + "; " +
               (s.retrySeconds > 0 ? "reconnecting in " + std::to_string(s.retrySeconds) + " s" : "reconnecting");
        break;
    }
    if (s.held) text += " (held: program time is not real time)";
    return text;
}

RadioLogic::RadioLogic(StationSettings settings, LinkTimeouts timeouts)
    : settings_(std::move(settings)), timeouts_(timeouts) {}

RadioLogic::~RadioLogic() = default;

// ---- transmitters

void RadioLogic::chooseFor(int32_t noradId) {
    // Rebuilds the list and starts from its first entry; a remembered uuid wins if the list holds
    // it. If it does not, the uuid stays in choiceBySatellite_ and is picked up again when the
    // transmitter returns. tuning_ is left alone here, so the callers decide whether to retune.
    choices_ = noradId ? transmittersForChoice(transmitters_.forSatellite(noradId)) : std::vector<Transmitter>{};
    chosen_ = choices_.empty() ? -1 : 0;
    if (const auto it = choiceBySatellite_.find(noradId); it != choiceBySatellite_.end())
        for (size_t i = 0; i < choices_.size(); ++i)
            if (choices_[i].uuid == it->second) chosen_ = static_cast<int>(i);
}

// The pointer leads into choices_, so it is valid only until chooseFor() next rebuilds the list.
const Transmitter* RadioLogic::chosenTransmitter() const {
    return chosen_ >= 0 && chosen_ < static_cast<int>(choices_.size()) ? &choices_[static_cast<size_t>(chosen_)] : nullptr;
}

// Goes back to the transmitter's own tuning, dropping a passband centre the user had set. Without
// a transmitter the tuning becomes empty, and an engaged radio is given that too.
void RadioLogic::retune() {
    const Transmitter* t = chosenTransmitter();
    tuning_ = t ? tuningFor(*t) : RigTuning{};
    if (rig_) rig_->setTuning(tuning_);
}

void RadioLogic::transmittersChanged() {
    // A copy and not the pointer, because chooseFor() replaces the list that the pointer leads
    // into.
    const std::optional<Transmitter> before = chosenTransmitter() ? std::optional(*chosenTransmitter()) : std::nullopt;
    chooseFor(noradId_);
    const Transmitter* now = chosenTransmitter();
    // An unchanged transmitter keeps the centre the user tuned to.
    if (!(now && before && *now == *before) && (now || before)) retune();
}

// An index of -1 clears the choice and the tuning but is not remembered for the satellite. Picking
// the current entry again does nothing, so the tuned centre stays.
void RadioLogic::choose(int index) {
    if (index < -1 || index >= static_cast<int>(choices_.size()) || index == chosen_) return;
    chosen_ = index;
    if (const Transmitter* t = chosenTransmitter()) choiceBySatellite_[noradId_] = t->uuid;
    retune();
}

void RadioLogic::setChoiceBySatellite(std::map<int32_t, std::string> choices) {
    choiceBySatellite_ = std::move(choices);
    chooseFor(noradId_);
    retune();
}

// For a passband of 145.900 to 146.000 MHz, a downlink of 145.925 MHz gives 25000 / 100000 = 0.25.
// A downlink outside the passband counts as the nearer end.
std::optional<double> RadioLogic::passbandPosition() const {
    if (!tuning_.transponder || !tuning_.downlinkHz) return std::nullopt;
    const Transponder& p = *tuning_.transponder;
    return std::clamp((*tuning_.downlinkHz - p.downlinkLowHz) / (p.downlinkHighHz - p.downlinkLowHz), 0.0, 1.0);
}

void RadioLogic::setPassbandPosition(double fraction) {
    if (!tuning_.transponder) return;
    const Transponder& p = *tuning_.transponder;
    const double hz = std::round(p.downlinkLowHz + std::clamp(fraction, 0.0, 1.0) * (p.downlinkHighHz - p.downlinkLowHz));
    tuning_.downlinkHz = hz;
    tuning_.uplinkHz = uplinkForDownlink(p, hz);
    if (rig_) rig_->moveDownlink(hz);
}

// ---- settings and engagement

void RadioLogic::setSettings(const StationSettings& s) {
    const bool rigMoved = s.rigAddress != settings_.rigAddress, rotMoved = s.rotAddress != settings_.rotAddress;
    settings_ = s;
    for (const Device d : {Device::Radio, Device::Rotator}) {
        const bool moved = d == Device::Radio ? rigMoved : rotMoved;
        if (moved && engaged(d)) {
            // A session gets its address when it is made, so a new address needs a new session.
            // engage() does nothing when the state already matches, hence off first and then on;
            // the old session goes to the retired list.
            engage(d, false);
            engage(d, true);
        }
    }
    if (rig_) rig_->setSettings(settings_.rig());
    if (rot_) rot_->setSettings(settings_.rotator(), settings_.limits);
}

// Checks the text, then passes a changed copy through setSettings(), so that an engaged device
// reconnects. On a bad address nothing changes and the message is returned.
std::optional<std::string> RadioLogic::setAddress(Device device, const std::string& text) {
    const bool radio = device == Device::Radio;
    if (!parseDaemonAddress(text, radio ? kRigDaemonPort : kRotDaemonPort))
        return std::string("The ") + (radio ? "radio" : "rotator") + " daemon's address is not HOST:PORT (such as " +
               (radio ? "localhost:4532" : "localhost:4533") + ").";
    StationSettings s = settings_;
    (radio ? s.rigAddress : s.rotAddress) = text;
    setSettings(s);
    return std::nullopt;
}

// Drops the old link report and readings whether switching on or off, so that status() says
// connecting until the new session's first report. If the address does not parse, no session is
// made and engaged() stays false.
void RadioLogic::engage(Device device, bool on) {
    if (on == engaged(device)) return;
    if (device == Device::Radio) {
        rigLink_.reset();
        clearShown(radio_);
        if (!on) return retire(std::move(rig_));
        const auto address = parseDaemonAddress(settings_.rigAddress, kRigDaemonPort);
        if (address) rig_ = std::make_unique<RigSession>(*address, tuning_, settings_.rig(), timeouts_);
    } else {
        rotLink_.reset();
        clearShown(rotator_);
        if (!on) return retire(std::move(rot_));
        const auto address = parseDaemonAddress(settings_.rotAddress, kRotDaemonPort);
        if (address) rot_ = std::make_unique<RotSession>(*address, settings_.rotator(), settings_.limits, timeouts_);
    }
}

bool RadioLogic::engaged(Device device) const { return device == Device::Radio ? rig_ != nullptr : rot_ != nullptr; }

// A session left during a step is kept until the step is done, so that
// disengaging never waits on a daemon.
void RadioLogic::retire(std::unique_ptr<RigSession> rig) {
    if (rig) retiredRigs_.push_back(std::move(rig));
}

void RadioLogic::retire(std::unique_ptr<RotSession> rot) {
    if (rot) retiredRots_.push_back(std::move(rot));
}

// ---- ticks

void RadioLogic::tick(const RadioInputs& in) {
    if (in.realTime) follow_ = false;
    realTime_ = in.realTime;
    rate_ = in.rate;
    now_ = in.now;
    zoneHours_ = in.zoneHours;
    satelliteName_ = in.satelliteName;
    const bool newSatellite = in.noradId != noradId_;
    const bool newElements = newSatellite || !sameElements(in.elements, elements_);
    const bool moved = !samePlace(in.place, place_);
    place_ = in.place;
    if (newElements) {
        elements_ = in.elements;
        if (in.noradId) propagator_.init(in.elements);
    }
    if (newSatellite) {
        noradId_ = in.noradId;
        chooseFor(noradId_);
        retune();
        // The pass, phase and commanded position on show belonged to the satellite before.
        clearShown(rotator_);
    }
    if ((newElements || moved) && rot_) rot_->replan();
    look_.reset();
    if (noradId_) look_ = skyLookAt(propagator_, place_, now_);

    collect();
    // Without a satellite the devices are only kept connected and read.
    const SatPropagator* satellite = noradId_ ? &propagator_ : nullptr;
    // Pairs program time with a steady clock reading, so that with the rate a later moment can be
    // converted: at rate 10, two seconds on are 20 seconds of program time. In real time the rate
    // is 1.0 whatever the inputs said.
    const ProgramTimeline timeline{now_, std::chrono::steady_clock::now(), realTime_ ? 1.0 : rate_};
    if (rig_) rig_->startStep(timeline, satellite, place_, commanding());
    if (rot_) rot_->startStep(timeline, settings_.intervalSeconds, satellite, place_, commanding());
}

// Only the engaged sessions' reports are taken. A retired session is dropped with whatever it
// still had to report, so an old connection cannot overwrite what is shown.
void RadioLogic::collect() {
    if (rig_)
        if (const auto r = rig_->takeReport()) absorb(*r);
    if (rot_)
        if (const auto r = rot_->takeReport()) absorb(*r);
    std::erase_if(retiredRigs_, [](const auto& s) { return !s->busy(); });
    std::erase_if(retiredRots_, [](const auto& s) { return !s->busy(); });
}

void RadioLogic::waitForSteps() {
    if (rig_) rig_->wait();
    if (rot_) rot_->wait();
    for (const auto& s : retiredRigs_) s->wait();
    for (const auto& s : retiredRots_) s->wait();
    collect();
}

void RadioLogic::logCommand(std::deque<std::string>& log, JulianDate t, const std::string& text) {
    log.push_back(timeText(t) + "  " + text);
    while (log.size() > kCommandLines) log.pop_front();
}

void RadioLogic::absorb(const RigReport& r) {
    rigLink_ = r.link;
    if (r.link.notice) logCommand(radio_.commands, r.time, *r.link.notice);
    radio_.radioDownlinkHz = r.radioDownlinkHz;
    radio_.radioUplinkHz = r.radioUplinkHz;
    if (!r.commanded) return;
    // Takes back the tuning the session holds by now, so that the view shows that one and not the
    // one this class last handed over. Needs rig_ to be set, which collect() has checked.
    tuning_ = rig_->tuning();
    const RigUpdate& u = r.update;
    const RigTuning& t = r.tuning;
    std::string sent;
    auto add = [&](const std::string& command) { sent += (sent.empty() ? "" : ", ") + command; };
    // Builds one log line of daemon commands, such as "F 437812000, I 145990000". The setup part
    // uses the tuning the step worked with, which may be older than tuning_.
    if (u.step.setup) {
        if (!t.mode.empty()) add("M " + t.mode);
        if (t.uplinkHz) add("S 1 VFOB");
        if (t.uplinkHz && !t.uplinkMode.empty()) add("X " + t.uplinkMode);
        // The command is written in tenths of a hertz: a tone of 88.5 Hz gives "C 885".
        if (t.ctcssHz) add("C " + wholeHz(*t.ctcssHz * 10.0));
    }
    if (u.step.downlinkHz) add("F " + wholeHz(*u.step.downlinkHz));
    if (u.step.uplinkHz) add("I " + wholeHz(*u.step.uplinkHz));
    if (!u.step.blocked.empty()) add("held back: " + u.step.blocked);
    if (sent.empty()) return;
    const std::string answer = (u.worst ? replyWord(*u.worst) : "ok") + refusalsText(u.refused);
    logCommand(radio_.commands, r.time, sent + " \u2192 " + answer);
    // The frequencies the radio took.
    if (linkFailure(u.worst) || !(u.step.downlinkHz || u.step.uplinkHz)) return;
    // A frequency counts as taken if it was sent and not refused. If only the downlink was taken,
    // the uplink shown is cleared, so that both shown values belong to the same step.
    const bool down = u.step.downlinkHz && !refusedPart(u, "downlink frequency");
    const bool up = u.step.uplinkHz && !refusedPart(u, "uplink frequency");
    if (!down && !up) return;
    radio_.sentAt = r.time;
    radio_.sentDownlinkHz = down ? u.step.downlinkHz : std::nullopt;
    radio_.sentUplinkHz = up ? u.step.uplinkHz : std::nullopt;
    radio_.answer = answer;
}

void RadioLogic::absorb(const RotReport& r) {
    rotLink_ = r.link;
    if (r.link.notice) logCommand(rotator_.commands, r.time, *r.link.notice);
    rotator_.position = r.position;
    rotator_.phase = r.update.step.phase;
    rotator_.pass = r.pass;
    rotator_.noPass = r.searched;
    rotator_.limits = r.limits;
    rotator_.limitsFromDaemon = r.limitsFromDaemon;
    if (!r.commanded || !r.update.reply) return;
    const RotatorStep& s = r.update.step;
    const DaemonReply& reply = *r.update.reply;
    std::string command = s.park ? "K (park)" : "P " + fixedText(s.point->azDeg, 2) + " " + fixedText(s.point->elDeg, 2);
    logCommand(rotator_.commands, r.time, command + " \u2192 " + replyWord(reply));
    // After a refused or failed command the last position the rotator took stays on show. An
    // accepted park clears it, since parking carries no point.
    if (!reply.ok()) return;
    if (s.point) rotator_.commanded = s.point;
    else rotator_.commanded.reset();
    rotator_.commandedAt = r.time;
}

// ---- what the view shows

DeviceStatus RadioLogic::status(Device device) const {
    const bool radio = device == Device::Radio;
    DeviceStatus s;
    s.address = addressText(radio ? settings_.rigAddress : settings_.rotAddress, radio ? kRigDaemonPort : kRotDaemonPort);
    if (!engaged(device)) return s;
    s.held = !commanding();
    const std::optional<LinkReport>& link = radio ? rigLink_ : rotLink_;
    if (!link) {
        s.state = LinkState::Connecting;
    } else if (link->connected) {
        s.state = LinkState::Connected;
    } else if (!link->problem.empty()) {
        s.state = LinkState::Failed;
        s.problem = link->problem;
        // Rounded up, so 2.3 s left shows as 3; a moment already past gives 0, which the status
        // text words without a number.
        const double wait = std::chrono::duration<double>(link->nextTry - std::chrono::steady_clock::now()).count();
        s.retrySeconds = std::max(0, static_cast<int>(std::ceil(wait)));
    } else {
        s.state = LinkState::Connecting;
    }
    return s;
}

std::string RadioLogic::timeText(JulianDate t) const { return formatTime(t, zoneHours_); }

std::string RadioLogic::rotatorStepText() const {
    if (!noradId_) return "no satellite";
    if (!rot_) return "";
    if (rotator_.noPass)
        return "no pass above " + fixedText(settings_.minElevationDeg, 0) + "\u00b0 within 7 days";
    const std::optional<PlannedPass>& p = rotator_.pass;
    if (!p) return "looking for the next pass";
    // A pass planned over the top may start at azimuth 0 and elevation 180; directionOf() turns
    // that into the rise azimuth in the sky, 180.
    const std::string rise = timeText(p->rise) + " at azimuth " + degreesText(directionOf(p->start).azDeg);
    switch (rotator_.phase) {
    case RotatorPhase::Tracking: return std::string("following the satellite") + (p->flipped ? ", over the top" : "");
    case RotatorPhase::Positioning: return "moving to the rise azimuth: rise " + rise;
    case RotatorPhase::Parking: return "parking after the pass";
    case RotatorPhase::Parked:
        return p->rise > now_ ? "parked; next rise " + rise : "parked";
    case RotatorPhase::Idle:
        // Julian dates count days and the lead is in minutes, so a lead of 6 minutes is subtracted
        // as 6 / 1440, about 0.00417 days.
        return "waiting: rise " + rise + ", moving there from " + timeText(p->rise - settings_.leadMinutes / 1440.0);
    }
    return "";
}

RadioPanelScene RadioLogic::scene() const {
    RadioPanelScene s;
    const Transmitter* t = chosenTransmitter();
    if (noradId_) s.heading = satelliteName_ + " \u00b7 " + (t ? (t->description.empty() ? t->uuid : t->description) : "no transmitter");
    else s.heading = "No current satellite";
    if (!realTime_) {
        const std::string how = rate_ == 0.0 ? "stopped" : rate_ == 1.0 ? "set" : "running at " + generalText(rate_, 3) + "\u00d7";
        s.warning = "Program time is not real time (" + how + "): " +
                    (follow_ ? std::string("the radio and the rotator follow it, as confirmed.")
                             : std::string("nothing is sent until \"Follow program time\" is ticked."));
    }
    const double rangeRate = look_ ? look_->rangeRateKms : 0.0;
    if (tuning_.downlinkHz) {
        PanelFrequency f{"Downlink", frequencyText(*tuning_.downlinkHz), {}, {}};
        // The row keeps the frequency at the satellite. The Doppler-shifted one is added only when
        // the satellite's position is known, and the radio's own reading only while the radio is
        // engaged.
        if (look_) f.ground = "hear " + frequencyText(dopplerReceiveHz(*tuning_.downlinkHz, rangeRate));
        if (rig_ && radio_.radioDownlinkHz) f.radio = "radio " + frequencyText(*radio_.radioDownlinkHz);
        s.frequencies.push_back(std::move(f));
    }
    if (tuning_.uplinkHz) {
        PanelFrequency f{"Uplink", frequencyText(*tuning_.uplinkHz), {}, {}};
        if (look_) f.ground = "send " + frequencyText(dopplerTransmitHz(*tuning_.uplinkHz, rangeRate));
        if (rig_ && radio_.radioUplinkHz) f.radio = "radio " + frequencyText(*radio_.radioUplinkHz);
        s.frequencies.push_back(std::move(f));
    }
    if (t && t->ctcssHz) s.frequencies.push_back({"CTCSS", fixedText(*t->ctcssHz, 1) + " Hz", {}, {}});
    if (look_)
        s.lookText = "Elevation " + degreesText(look_->elDeg) + "   Azimuth " + degreesText(look_->azDeg) +
                     "   Range rate " + fixedText(look_->rangeRateKms, 3) + " km/s";
    else if (noradId_)
        s.lookText = "No position for the satellite at this time";
    // A position exists only when tuning_.transponder is set, which is what allows the dereference
    // below.
    if (const auto position = passbandPosition()) {
        const Transponder& p = *tuning_.transponder;
        s.passband = PanelPassband{*position, megahertzText(p.downlinkLowHz), megahertzText(p.downlinkHighHz), p.inverting};
    }
    const DeviceStatus radio = status(Device::Radio), rotator = status(Device::Rotator);
    s.radio = {"Radio", deviceStatusText(radio), toneOf(radio)};
    s.rotator = {"Rotator", deviceStatusText(rotator), toneOf(rotator)};
    s.radioCommands.assign(radio_.commands.begin(), radio_.commands.end());
    s.rotatorCommands.assign(rotator_.commands.begin(), rotator_.commands.end());
    s.rotatorStep = rotatorStepText();
    // The texts give the rotator's own angles, so a flipped antenna reads as elevation 120, while
    // the dial further down gets the folded direction.
    if (rot_ && (rotator_.position || rotator_.commanded)) {
        auto where = [](const RotatorPosition& p) {
            return "azimuth " + degreesText(p.azDeg) + ", elevation " + degreesText(p.elDeg);
        };
        s.rotatorPosition = rotator_.position ? "Antenna at " + where(*rotator_.position) : "Antenna position not read";
        if (rotator_.commanded) s.rotatorPosition += "; sent " + where(*rotator_.commanded);
    }
    if (rot_) {
        if (settings_.limits)
            s.rotatorLimits = "limits set by hand";
        else
            s.rotatorLimits = rotator_.limitsFromDaemon ? "limits from the daemon" : "limits 0..360\u00b0, 0..90\u00b0 until the daemon reports them";
        if (rotator_.limits && (settings_.limits || rotator_.limitsFromDaemon))
            s.rotatorLimits += ": azimuth " + fixedText(rotator_.limits->minAzDeg, 0) + ".." +
                               fixedText(rotator_.limits->maxAzDeg, 0) + "\u00b0, elevation " +
                               fixedText(rotator_.limits->minElDeg, 0) + ".." + fixedText(rotator_.limits->maxElDeg, 0) + "\u00b0";
    }
    // Below the horizon the dial shows no satellite, though the text above still gives its
    // elevation.
    if (look_ && look_->elDeg > 0.0) s.dial.satellite = PanelDirection{look_->azDeg, look_->elDeg};
    if (rot_ && rotator_.position) s.dial.antenna = directionOf(*rotator_.position);
    if (rot_ && rotator_.commanded) s.dial.target = directionOf(*rotator_.commanded);
    return s;
}

}  // namespace orbilo
