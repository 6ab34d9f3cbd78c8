#pragma once
// The radio and rotator view without the toolkit: the transmitter chosen
// for the current satellite, its frequencies now, and the radio and the
// rotator, each engaged or not. An engaged device is stepped by its session
// on a worker thread; the window's tick hands in program time and collects
// what the steps did, so that no tick waits on a daemon.
//
// The devices follow program time as the window shows it. While program
// time is not real time (set, or running at another rate) they are held,
// connected but sent nothing, since a rehearsed pass would otherwise turn a
// real antenna and retune a real radio, until the user confirms "follow
// program time". The confirmation ends when program time returns to real
// time, so that the next rehearsal asks again.
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/element_set.h"
#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "store/transmitter_db.h"
#include "tracking/station_settings.h"
#include "ui/desktop/rig_session.h"
#include "ui/desktop/rot_session.h"
#include "ui/draw/radio_panel_scene.h"

namespace orbilo {

// What the window hands in at a tick.
struct RadioInputs {
    JulianDate now = 0.0;  // program time
    bool realTime = true;
    double rate = 1.0;     // of program time while it is not real time
    int32_t noradId = 0;   // the current satellite; 0 for none
    std::string satelliteName;
    ElementSet elements;
    GeoPoint place;
    double zoneHours = 0.0;  // of the times shown
};

enum class Device { Radio, Rotator };

enum class LinkState { NotEngaged, Connecting, Connected, Failed };

struct DeviceStatus {
    LinkState state = LinkState::NotEngaged;
    std::string address;
    std::string problem;   // why it failed
    int retrySeconds = 0;  // when it is tried again
    bool held = false;     // connected or not, sent nothing: program time is not real time
};
// "not engaged", "connecting to HOST:PORT", "connected to HOST:PORT (held)",
// "failed: REASON; reconnecting in N s".
std::string deviceStatusText(const DeviceStatus& status);

// The radio as the view shows it.
struct RadioShown {
    std::optional<JulianDate> sentAt;                 // the last step that sent a frequency
    std::optional<double> sentDownlinkHz, sentUplinkHz;  // what it sent, on the radio's side
    std::string answer;                                // the daemon's answer to it
    std::optional<double> radioDownlinkHz, radioUplinkHz;  // read back after the last step
    std::deque<std::string> commands;                  // the last few, newest last
};

// The rotator as the view shows it.
struct RotatorShown {
    std::optional<RotatorPosition> commanded;  // the last position the rotator took
    JulianDate commandedAt = 0.0;              // program time it was worked out for
    std::optional<RotatorPosition> position;   // read back after the last step
    RotatorPhase phase = RotatorPhase::Idle;
    std::optional<PlannedPass> pass;
    bool noPass = false;                       // none within a week
    std::optional<RotatorLimits> limits;       // as the last step used them
    bool limitsFromDaemon = false;
    std::deque<std::string> commands;
};

class RadioLogic {
public:
    static constexpr size_t kCommandLines = 4;

    explicit RadioLogic(StationSettings settings, LinkTimeouts timeouts = {});
    ~RadioLogic();  // waits for the steps under way
    RadioLogic(const RadioLogic&) = delete;
    RadioLogic& operator=(const RadioLogic&) = delete;

    // The transmitter list, which the view's commands import into, edit and
    // update; transmittersChanged() after each change.
    TransmitterDB& transmitters() { return transmitters_; }
    void transmittersChanged();
    // The current satellite's transmitters, active ones first.
    const std::vector<Transmitter>& choices() const { return choices_; }
    int chosenIndex() const { return chosen_; }  // -1 for none
    const Transmitter* chosenTransmitter() const;
    void choose(int index);
    // The transmitter chosen for each satellite, by uuid, as the settings keep it.
    const std::map<int32_t, std::string>& choiceBySatellite() const { return choiceBySatellite_; }
    void setChoiceBySatellite(std::map<int32_t, std::string> choices);

    // A linear transponder's downlink centre, 0..1 across its passband;
    // empty for other transmitters.
    std::optional<double> passbandPosition() const;
    void setPassbandPosition(double fraction);

    const StationSettings& settings() const { return settings_; }
    // Settings checked by the caller (stationSettingsProblem); the engaged
    // devices take them at their next step, a new address reconnects.
    void setSettings(const StationSettings& settings);
    // A typed address: the message to show when it is none.
    std::optional<std::string> setAddress(Device device, const std::string& text);

    void engage(Device device, bool on);
    bool engaged(Device device) const;
    void setFollowProgramTime(bool on) { follow_ = on; }
    bool followProgramTime() const { return follow_; }
    bool programTimeIsReal() const { return realTime_; }
    // Engaged devices are sent commands now.
    bool commanding() const { return realTime_ || follow_; }

    void tick(const RadioInputs& inputs);

    DeviceStatus status(Device device) const;
    const RadioShown& radio() const { return radio_; }
    const RotatorShown& rotator() const { return rotator_; }
    const RigTuning& tuning() const { return tuning_; }
    RadioPanelScene scene() const;

    // Waits for the steps under way, those of disengaged devices too, and
    // takes their reports as a tick would.
    void waitForSteps();

private:
    void chooseFor(int32_t noradId);
    void retune();
    void absorb(const RigReport& report);
    void absorb(const RotReport& report);
    void logCommand(std::deque<std::string>& log, JulianDate t, const std::string& text);
    void collect();
    void retire(std::unique_ptr<RigSession> rig);
    void retire(std::unique_ptr<RotSession> rot);
    std::string timeText(JulianDate t) const;
    std::string rotatorStepText() const;

    StationSettings settings_;
    LinkTimeouts timeouts_;
    TransmitterDB transmitters_;
    std::vector<Transmitter> choices_;
    int chosen_ = -1;
    std::map<int32_t, std::string> choiceBySatellite_;
    RigTuning tuning_;

    int32_t noradId_ = 0;
    std::string satelliteName_;
    ElementSet elements_;
    SatPropagator propagator_;
    GeoPoint place_;
    JulianDate now_ = 0.0;
    double zoneHours_ = 0.0;
    std::optional<SkyLook> look_;
    bool realTime_ = true;
    double rate_ = 1.0;
    bool follow_ = false;

    std::unique_ptr<RigSession> rig_;
    std::unique_ptr<RotSession> rot_;
    std::optional<LinkReport> rigLink_, rotLink_;  // as the last step left them
    bool rigHeld_ = false, rotHeld_ = false;
    std::vector<std::unique_ptr<RigSession>> retiredRigs_;  // disengaged during a step
    std::vector<std::unique_ptr<RotSession>> retiredRots_;
    RadioShown radio_;
    RotatorShown rotator_;
};

}  // namespace orbilo
