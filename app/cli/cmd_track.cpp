// orbilo-cli track: follows the passes of one satellite with a radio and a
// rotator through their daemons, tuning for Doppler and pointing the antenna.
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/args.h"
#include "app/cli/command.h"
#include "app/cli/element_input.h"
#include "app/cli/output.h"
#include "app/cli/track_options.h"
#include "engine/constants.h"
#include "engine/fixed_text.h"
#include "engine/sat_propagator.h"
#include "passes/window_passes.h"
#include "store/transmitter_db.h"
#include "tracking/daemon_steps.h"

namespace orbilo::cli {
namespace {

// Steps a radio and a rotator through the passes of one satellite. runTrack settles the options,
// the satellite and the frequencies and gives them to a TrackRun, whose loop finds a pass, waits
// on a RunClock for each step, works out where the satellite stands, steps both devices and prints
// a row. The pass is held both in pass_ and in rotControl_, so the two must be set together. A
// signal only raises a flag that the clock and the loop look at, which leaves the parking to
// ordinary code.
const char* const kUsage =
    "Usage: orbilo-cli track FILE --norad N (--lat DEG --lon DEG [--alt M] | --location NAME --data-dir DIR)\n"
    "         [--rig HOST:PORT] [--rot HOST:PORT] [--dry-run]\n"
    "         [--transmitters FILE] [--downlink HZ | --transmitter UUID] [--uplink HZ] [--mode MODE]\n"
    "         [--ctcss HZ] [--min-elev DEG] [--until TIME | --passes K] [--time TIME [--rate N]]\n"
    "\n"
    "Waits for the next pass of satellite N of the element FILE, then tunes the radio\n"
    "for Doppler shift and points the rotator during it, through hamlib's daemons\n"
    "(rigctld, rotctld), and parks the rotator after the set. Prints a CSV row at each\n"
    "step from shortly before the rise until parked. Ctrl+C parks and ends.\n"
    "\n"
    "  --lat DEG, --lon DEG   the observer, degrees north and east (-90..90, -180..180)\n"
    "  --alt M                the observer's height in metres (default 0)\n"
    "  --location NAME        a location of the program's list in --data-dir DIR\n"
    "  --rig HOST:PORT        the radio daemon (port default 4532)\n"
    "  --rot HOST:PORT        the rotator daemon (port default 4533)\n"
    "  --dry-run              connect to nothing; print what would be sent\n"
    "  --transmitters FILE    a transmitter list, JSON or CSV (else the data folder's\n"
    "                         obTransmitters.json with --data-dir)\n"
    "  --transmitter UUID     the transmitter to tune from the list; without it and\n"
    "                         without --downlink, the satellite's first active one\n"
    "  --downlink HZ          the frequency the satellite sends on\n"
    "  --uplink HZ            the frequency the satellite listens on (sent through split);\n"
    "                         on a linear transponder it follows the downlink by itself\n"
    "  --mode MODE            the radio mode (default the transmitter's), e.g. FM, USB\n"
    "  --ctcss HZ             the uplink's CTCSS tone, 60..260 (67.0 for the ISS repeater)\n"
    "  --freq-range LO:HI     only frequencies from LO to HI Hz are sent; may be given\n"
    "                         more than once (one range per band)\n"
    "  --interval SECONDS     program time between updates (default 1)\n"
    "  --freq-tolerance HZ    smaller frequency changes are not sent (default 10)\n"
    "  --min-elev DEG         the rotator follows above this elevation (0..90, default 0)\n"
    "  --lead MINUTES         moves to the rise azimuth this long before (default 2)\n"
    "  --park AZ:EL           where to park (default the rotator's own park command)\n"
    "  --az-range MIN:MAX     the rotator's azimuth range, e.g. 0:360 or -180:540\n"
    "  --el-range MIN:MAX     its elevation range, 0:90 or 0:180 (both default to what\n"
    "                         the daemon reports, else 0:360 and 0:90)\n"
    "  --rot-tolerance DEG    smaller moves are not sent (default 1)\n"
    "  --until TIME           follow every pass until TIME (UTC, ISO 8601)\n"
    "  --passes K             follow K passes (default 1)\n"
    "  --time TIME            run the clock from TIME instead of now ...\n"
    "  --rate N               ... at N times real speed (default 1), for rehearsals\n"
    "\n"
    "CSV columns:\n"
    "  time_utc,elevation_deg,azimuth_deg,range_rate_kms,downlink_hz,uplink_hz,\n"
    "  rotator_az_deg,rotator_el_deg,status\n"
    "time_utc to the millisecond; elevation geometric (without refraction); azimuth\n"
    "from north through east; range rate positive when receding; the frequencies (on\n"
    "the radio's side, whole hertz) and the rotator position those sent at that time,\n"
    "empty when nothing was sent; status 'rig=WORD;rot=WORD;PHASE', WORD the daemon's\n"
    "answer (ok, RPRT -n, offline, unreachable, no answer, garbage, closed), 'limit'\n"
    "when a frequency was held back, 'park' plus the answer for the park command, '-'\n"
    "when nothing was sent, 'dry-run' with --dry-run; PHASE positioning, tracking,\n"
    "parking or parked.\n"
    "\n"
    "Exit status: 0 at the end, 130 after Ctrl+C; 1 when no pass comes within 7 days\n"
    "or the satellite has no position; 2 for bad arguments or files that cannot be read.\n";

volatile std::sig_atomic_t gStop = 0;
// Does nothing but set the flag: printing or talking to a daemon is not allowed inside a signal
// handler.
extern "C" void onStopSignal(int) { gStop = 1; }

// Times are Julian dates, counted in days, so every span of seconds is scaled by this before it is
// added.
constexpr double kSecond = 1.0 / 86400.0;
// How long after the set run() goes on waiting for the rotator to park before it moves on.
constexpr double kParkingTime = 60.0 / 86400.0;

JulianDate wallNow() {
    using namespace std::chrono;
    const double unix = duration<double>(system_clock::now().time_since_epoch()).count();
    // 2440587.5 is the Julian date of 1970-01-01 00:00 UTC, where the system clock's count starts.
    // 43200 seconds later gives 2440588.0.
    return 2440587.5 + unix / 86400.0;
}

// The program clock: from a start time at a rate, on the steady clock.
class RunClock {
public:
    RunClock(JulianDate start, double rate) : start_(start), rate_(rate), wall_(std::chrono::steady_clock::now()) {}
    // Elapsed real time is stretched by the rate: at rate 60, ten real seconds move the program
    // time on by ten minutes. Changes to the system time have no effect on it.
    JulianDate now() const {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
        return start_ + seconds * rate_ * kSecond;
    }
    // Sleeps until program time t, in short naps so that Ctrl+C is seen.
    void waitUntil(JulianDate t) const {
        // Returns at once when t has passed, and early when gStop is set, so the caller must check
        // the flag before acting on t.
        for (JulianDate n = now(); n < t && !gStop; n = now()) {
            // Converts program time back to real time: 60 seconds of program time at rate 60 is a
            // nap of one second, taken in pieces of at most 0.1 s.
            const double wallSeconds = (t - n) * 86400.0 / rate_;
            std::this_thread::sleep_for(std::chrono::duration<double>(std::min(wallSeconds, 0.1)));
        }
    }

private:
    JulianDate start_;
    double rate_;
    // The real moment at which the program time was start_.
    std::chrono::steady_clock::time_point wall_;
};

// Messages go to standard error so that standard output holds nothing but CSV.
void note(const std::string& text) { std::fprintf(stderr, "orbilo-cli track: %s\n", text.c_str()); }

// Reads the transmitter to tune, when one is asked for or there is a list.
// Returns 2 when the list cannot be read or lacks the transmitter.
int chooseTransmitter(const TrackOptions& o, std::optional<Transmitter>& chosen) {
    if (!o.transmittersFile && !o.dataDir) return 0;
    TransmitterDB db;
    std::string problem;
    // A file named on the command line goes before the list of the data folder.
    const bool read = o.transmittersFile ? db.loadFile(*o.transmittersFile, problem) : db.load(problem);
    if (!read) {
        note((o.transmittersFile ? "--transmitters: " : "--data-dir: ") + problem);
        return 2;
    }
    if (o.transmitterUuid) {
        const Transmitter* t = db.find(*o.transmitterUuid);
        if (!t) {
            note("--transmitter: no transmitter " + *o.transmitterUuid + " in the list");
            return 2;
        }
        // A transmitter of another satellite only brings a warning; it is still the one tuned.
        if (t->noradId != o.norad)
            note("warning: transmitter " + t->uuid + " belongs to satellite " + std::to_string(t->noradId) +
                 ", not " + std::to_string(o.norad));
        // A copy, because db ends with this function.
        chosen = *t;
        return 0;
    }
    if (o.downlinkHz) return 0;
    for (const Transmitter& t : db.forSatellite(o.norad))
        if (t.alive && t.status == "active" && t.downlinkLowHz) {
            chosen = t;
            note("tuning " + t.description + " (" + t.uuid + ")");
            return 0;
        }
    return 0;
}

RigTuning tuningOf(const TrackOptions& o, const std::optional<Transmitter>& transmitter) {
    RigTuning tuning;
    if (transmitter) {
        tuning = tuningFor(*transmitter, o.downlinkHz, o.uplinkHz);
    } else {
        tuning.downlinkHz = o.downlinkHz;
        tuning.uplinkHz = o.uplinkHz;
    }
    // Set after the transmitter's values so that the command line wins. One --mode covers both
    // downlink and uplink.
    if (!o.mode.empty()) tuning.mode = tuning.uplinkMode = o.mode;
    if (o.ctcssHz) tuning.ctcssHz = o.ctcssHz;
    return tuning;
}

// Keeps the state of one run. It stores references to the options and the satellite, so both must
// outlive it.
class TrackRun {
public:
    TrackRun(const TrackOptions& o, const Satellite& satellite, RigTuning tuning)
        : o_(o), satellite_(satellite), propagator_(satellite.elements), rigControl_(std::move(tuning), o.rigSettings),
          rotControl_(o.rotatorSettings, rotatorLimitsFor(o, std::nullopt)) {
        // In a dry run no client is created even when addresses are given, and the steps then pass
        // null pointers on.
        if (o.rig && !o.dryRun) rig_.emplace(*o.rig);
        if (o.rot && !o.dryRun) rot_.emplace(*o.rot);
        // The tuning has been moved into rigControl_ by now, so the frequencies are read back from
        // there. A dry run steps the radio without --rig too, as long as there is a frequency.
        tuneRadio_ = (o.rig || o.dryRun) && (rigControl_.tuning().downlinkHz || rigControl_.tuning().uplinkHz);
    }

    int run();

private:
    std::optional<TrackedPass> nextPass(JulianDate from);
    void readRotatorLimits();
    std::string stepRadio(JulianDate t, const SkyLook& look, std::string& row);
    std::string stepRotator(RotatorStep step, std::string& row);
    void printRow(JulianDate t, const SkyLook& look, const std::string& radio, const std::string& rotator,
                  const std::string& phase, const std::string& commands);
    void tellNotices();
    void refusedOnce(const std::string& what, const DaemonReply& reply);

    const TrackOptions& o_;
    const Satellite& satellite_;
    SatPropagator propagator_;
    RigControl rigControl_;
    RotatorControl rotControl_;
    std::optional<RigClient> rig_;
    std::optional<RotClient> rot_;
    bool tuneRadio_ = false;
    // Set as soon as the daemon has answered, even if no limits could be read from it, so that it
    // is not asked at every step.
    bool limitsFromDaemon_ = false;
    std::optional<TrackedPass> pass_;  // the one followed or next
    JulianDate now_ = 0.0;             // program time of the step under way
    // Messages already given, both refusals and frequencies held back, so that each text appears
    // once per run and not once per step.
    std::set<std::string> refusals_;
};

// Works in two stages: a search over the window lists the passes, then trackPass works each one
// out for the rotator's limits until one is still ahead or under way. Empty when there is none.
std::optional<TrackedPass> TrackRun::nextPass(JulianDate from) {
    ObserverFrame frame;
    frame.place = o_.place.place;
    PassSearchSettings settings;
    settings.mode = PassMode::All;
    // The option is in degrees, the search setting in radians.
    settings.minCulmination = o_.rotatorSettings.minElevationDeg * kDegree;
    // From a little before, so that a pass under way is found too.
    const auto passes = findPassesInWindow(satellite_.elements, frame, from - 0.1, from + 7.0, settings);
    for (const PassRecord& p : passes) {
        // Leaves out passes that are already over. run() calls this just after a set, and the pass
        // just followed must not come back.
        if (p.samples[kPassSamples - 1].time <= from) continue;
        // A minute is added on both sides of the sampled pass, which leaves trackPass room to
        // place rise and set itself.
        auto tracked = trackPass(propagator_, o_.place.place, p.samples[0].time - 60 * kSecond,
                                 p.samples[kPassSamples - 1].time + 60 * kSecond, o_.rotatorSettings, rotControl_.limits());
        // The set worked out here can differ from the last sample, so it is compared with from
        // again.
        if (tracked && tracked->set > from) return tracked;
    }
    return std::nullopt;
}

// Called before the first pass is searched and again at rotator steps until the daemon has
// answered, since it may not be reachable at the start.
void TrackRun::readRotatorLimits() {
    // With both ranges given there is nothing to ask. With only one of them the daemon is still
    // asked for the other.
    if (!rot_ || limitsFromDaemon_ || (o_.azRange && o_.elRange)) return;
    std::optional<RotatorLimits> limits;
    const DaemonReply reply = rot_->readLimits(limits);
    // Garbage counts as an answer: asking again would bring no limits either. Other failures leave
    // the flag unset, so a later step tries again.
    if (!reply.ok() && reply.kind != ReplyKind::Garbage) return;  // asked again once connected
    limitsFromDaemon_ = true;
    if (!limits) {
        note("rotator " + rot_->link().address().text() + ": its limits cannot be read; using 0..360 and 0..90");
        return;
    }
    // Must come before nextPass, which plans with rotControl_.limits().
    rotControl_.setLimits(rotatorLimitsFor(o_, limits));
    // A pass not yet begun is planned again for the rotator's own range.
    if (pass_ && now_ < pass_->rise - o_.rotatorSettings.leadMinutes / 1440.0)
        if (auto again = nextPass(now_)) {
            // Only replaced when a pass was found; otherwise the earlier plan stays in force.
            pass_ = again;
            rotControl_.setPass(*pass_);
        }
}

void TrackRun::refusedOnce(const std::string& what, const DaemonReply& reply) {
    // Other kinds of failure show only in the status column of the row.
    if (reply.kind != ReplyKind::Refused) return;
    // The code is part of the key, so the same command refused for a different reason is reported
    // again.
    const std::string key = what + " " + std::to_string(reply.code);
    if (refusals_.insert(key).second) note(what + ": the daemon answered RPRT " + std::to_string(reply.code));
}

void TrackRun::tellNotices() {
    if (rig_)
        if (const auto n = rig_->link().takeNotice()) note("radio " + *n);
    if (rot_)
        if (const auto n = rot_->link().takeNotice()) note("rotator " + *n);
}

// Adds exactly two columns to row on either path, empty or not, because the rotator's columns
// follow directly.
std::string TrackRun::stepRadio(JulianDate t, const SkyLook& look, std::string& row) {
    if (!rigControl_.due(t)) {
        row += ",,";
        return "-";
    }
    // With no client the update still carries the frequencies of the step, which is what a dry run
    // prints.
    const RigUpdate u = updateRig(rig_ ? &*rig_ : nullptr, rigControl_, t, look.rangeRateKms);
    for (const auto& [what, reply] : u.refused) refusedOnce(what, reply);
    // A daemon's answer goes first; 'dry-run' appears only when there was a frequency to send, and
    // '-' stands for nothing sent.
    std::string word = u.worst ? replyWord(*u.worst) : o_.dryRun && (u.step.downlinkHz || u.step.uplinkHz) ? "dry-run" : "-";
    if (!u.step.blocked.empty()) {
        if (refusals_.insert(u.step.blocked).second) note("held back: " + u.step.blocked);
        // Replaces the daemon's answer, so a frequency held back stays visible even if the other
        // one was accepted.
        word = "limit";
    }
    // The frequencies the radio took; in a dry run those that would be sent.
    auto taken = [&](const std::optional<double>& hz) {
        std::string text;
        // A refused frequency is printed as well, since it did reach the daemon. When the radio
        // was offline or gave no usable answer, the column stays empty.
        if (hz && (!u.worst || o_.dryRun || u.worst->ok() || u.worst->kind == ReplyKind::Refused)) appendFixed(text, *hz, 0);
        return text;
    };
    row += "," + taken(u.step.downlinkHz) + "," + taken(u.step.uplinkHz);
    return word;
}

std::string TrackRun::stepRotator(RotatorStep step, std::string& row) {
    if (!limitsFromDaemon_) readRotatorLimits();
    const RotatorUpdate u = updateRotator(rot_ ? &*rot_ : nullptr, rotControl_, step);
    std::string az, el, word = "-";
    // The position sent: taken or refused by the rotator, or in a dry run.
    const bool sent = o_.dryRun || (u.reply && (u.reply->ok() || u.reply->kind == ReplyKind::Refused));
    // A park command without a point has no position to show, so both columns stay empty.
    if (step.point && sent) {
        appendFixed(az, step.point->azDeg, 2);
        appendFixed(el, step.point->elDeg, 2);
    }
    if (u.reply) {
        refusedOnce(step.park ? "park" : "position", *u.reply);
        // Gives for example 'park ok', which tells the answer to the park command from that to a
        // position.
        word = (step.park ? "park " : "") + replyWord(*u.reply);
    } else if (o_.dryRun && (step.point || step.park)) {
        word = step.park ? "park dry-run" : "dry-run";
    }
    row += "," + az + "," + el;
    return word;
}

// commands brings four columns with their leading commas, such as ',145800000,,180.00,45.00' when
// no uplink was sent. Together with the time, three sky values and the status that makes the nine
// of the header.
void TrackRun::printRow(JulianDate t, const SkyLook& look, const std::string& radio, const std::string& rotator,
                        const std::string& phase, const std::string& commands) {
    std::string line;
    appendIsoTimeMillis(line, t);
    for (const auto& [value, decimals] : {std::pair{look.elDeg, 3}, std::pair{look.azDeg, 3}, std::pair{look.rangeRateKms, 6}}) {
        line += ',';
        appendFixed(line, value, decimals);
    }
    line += commands + ",rig=" + radio + ";rot=" + rotator + ";" + phase + "\n";
    if (writeOutput(line)) flushOutput();  // a row a step, as it happens
}

int TrackRun::run() {
    const JulianDate start = o_.start.value_or(wallNow());
    const RunClock clock(start, o_.rate);
    now_ = start;
    // Done before the search so that the first pass is already planned for the rotator's own range
    // if the daemon answers.
    readRotatorLimits();
    pass_ = nextPass(start);
    if (!pass_) {
        note(satellite_.name + " (" + std::to_string(o_.norad) + "): no pass above " +
             std::to_string(static_cast<int>(o_.rotatorSettings.minElevationDeg)) + " degrees within 7 days of " +
             formatIsoTime(start));
        return 1;
    }
    rotControl_.setPass(*pass_);
    writeOutput("time_utc,elevation_deg,azimuth_deg,range_rate_kms,downlink_hz,uplink_hz,rotator_az_deg,rotator_el_deg,"
                "status\n");
    flushOutput();
    const double interval = o_.rigSettings.intervalSeconds * kSecond;
    const double lead = o_.rotatorSettings.leadMinutes / 1440.0;
    int passesDone = 0;
    long k = 0;  // steps since the start: times are start + k·interval, never summed
    for (;;) {
        JulianDate t = start + k * interval;
        // Nothing to do until shortly before the rise: straight to that step.
        if (t < pass_->rise - lead - interval) {
            // Rounds up to the first step at or after the lead time. With a step of 1 s and a lead
            // that starts 600.4 s after the start, k becomes 601. The interval of margin in the
            // test keeps k from going backwards.
            k = static_cast<long>(std::ceil((pass_->rise - lead - start) / interval));
            t = start + k * interval;
        }
        // Tested before the wait: when the next pass begins after the end time, the run stops now
        // and does not sleep until then.
        if (o_.until && t > *o_.until) break;
        clock.waitUntil(t);
        // Ctrl+C, or nobody reads the rows any more: park and end.
        if (gStop || outputFailed()) break;
        // What is sent is worked out for the moment it is sent: a slow
        // daemon makes the steps later, never stale. A dry run keeps to the
        // steps, so that its output depends on the arguments alone.
        if (!o_.dryRun) t = std::max(t, clock.now());
        // Has to be set before stepRotator, where readRotatorLimits compares it with the rise to
        // decide whether to plan the pass again.
        now_ = t;
        const auto look = skyLookAt(propagator_, o_.place.place, t);
        if (!look) {
            note(satellite_.name + ": no position at " + formatIsoTime(t));
            return 1;
        }
        std::string commands;
        std::string radio = "-";
        // The radio is tuned from the lead time until the set. Outside that span two empty columns
        // keep the row in shape.
        if (tuneRadio_ && t >= pass_->rise - lead && t <= pass_->set) radio = stepRadio(t, *look, commands);
        else commands += ",,";
        // Worked out even without a rotator, because its phase is printed in the row and used in
        // the test for the end of the pass.
        const RotatorStep rotStep = rotControl_.step(t, look->azDeg, look->elDeg);
        const bool rotating = o_.rot || o_.dryRun;
        // The comma operator adds the two empty columns and then yields '-' as the status word.
        const std::string rotator = rotating ? stepRotator(rotStep, commands) : (commands += ",,", "-");
        tellNotices();
        printRow(t, *look, radio, rotator, rotatorPhaseName(rotStep.phase), commands);
        // Over once parked, or when the rotator cannot be parked within a minute.
        const bool done = t > pass_->set && (!rotating || rotControl_.parkedAfterPass() ||
                                             rotStep.phase != RotatorPhase::Parking || t > pass_->set + kParkingTime);
        if (done) {
            // The count ends the run only without --until; with an end time the passes go on until
            // that time.
            if (++passesDone >= o_.passes && !o_.until) return 0;
            pass_ = nextPass(t);
            // Leaves the loop instead of returning 1: at least one pass was followed, so running
            // out of them is a normal end.
            if (!pass_) break;
            rotControl_.setPass(*pass_);
        }
        // The next step after t (a late step skips those it overran).
        k = std::max(k + 1, static_cast<long>(std::floor((t - start) / interval + 1e-3)) + 1);
    }
    // Ctrl+C or the end time: park first.
    if (o_.rot || o_.dryRun) {
        // Read afresh, because a signal can cut the wait short and leave the time of the last step
        // behind.
        const JulianDate t = clock.now();
        if (const auto look = skyLookAt(propagator_, o_.place.place, t)) {
            RotatorStep park = rotControl_.parkStep();
            // Nothing is sent and no row is printed when the park step holds neither a position
            // nor a park command.
            if (park.point || park.park) {
                std::string commands = ",,";
                const std::string rotator = stepRotator(park, commands);
                tellNotices();
                // With an end time the last row is dated no later than that time, even if the
                // clock has run past it.
                printRow(o_.dryRun || o_.until ? std::min(t, o_.until.value_or(t)) : t, *look, "-", rotator,
                         rotatorPhaseName(park.phase), commands);
            }
        }
    }
    // 130 is the shell's convention for a program ended by Ctrl+C, 128 plus signal number 2.
    // SIGTERM sets the same flag and gives the same status.
    return gStop ? 130 : 0;
}

int runTrack(const std::vector<std::string>& argv) {
    TrackOptions o;
    const auto done = parseCommandArgs("track", argv, trackOptionDefs(), kUsage,
                                       [&](const ParsedArgs& args) { o = readTrackOptions(args); });
    if (done) return *done;
    std::vector<Satellite> satellites;
    // Groups that did not parse do not stop the run, as long as the wanted satellite was read.
    if (readSatellites("track", o.file, satellites) == 2) return 2;
    const Satellite* satellite = nullptr;
    // The search runs to the end, so if a number occurs more than once the last set in the file is
    // used.
    for (const Satellite& s : satellites)
        if (s.elements.noradId == o.norad) satellite = &s;
    if (!satellite) {
        note("--norad: no satellite " + std::to_string(o.norad) + " in " + o.file);
        return 2;
    }
    std::optional<Transmitter> transmitter;
    if (const int status = chooseTransmitter(o, transmitter)) return status;
    const RigTuning tuning = tuningOf(o, transmitter);
    // Only a radio needs a frequency: a run with just a rotator goes ahead without one.
    if (o.rig && !tuning.downlinkHz && !tuning.uplinkHz) {
        note("--rig: no frequency to tune: give --downlink or --transmitter");
        return 2;
    }
    // Installed only after the arguments and files have been dealt with, since from here on a
    // signal just sets the flag and something must be looking at it.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    // Writing to a closed pipe or connection then fails with an error instead of killing the
    // program, so the loop can notice it and still park the rotator.
    std::signal(SIGPIPE, SIG_IGN);
    // Refers to o and to an element of satellites, both of which live until this function returns.
    TrackRun run(o, *satellite, tuning);
    return run.run();
}

const RegisterCommand registration({"track", "follow a satellite's passes with a radio and a rotator (hamlib daemons)",
                                    runTrack});

}  // namespace
}  // namespace orbilo::cli
