#pragma once
// What the radio and rotator view draws, as its logic words it: texts and
// the few numbers the passband bar and the rotator dial need.
#include <optional>
#include <string>
#include <vector>

namespace orbilo {

enum class StatusTone { Idle, Busy, Good, Warning, Bad };

struct PanelStatus {
    std::string title;  // "Radio", "Rotator"
    std::string text;   // "connected to localhost:4532"
    StatusTone tone = StatusTone::Idle;
};

struct PanelFrequency {
    std::string label;      // "Downlink", "Uplink"
    std::string satellite;  // on the satellite
    std::string ground;     // heard or sent here now
    std::string radio;      // what the radio holds, read back; empty when not known
};

// Where the downlink lies across a linear transponder's passband.
struct PanelPassband {
    double position = 0.5;  // 0 at the low edge, 1 at the high edge
    std::string low, high;
    bool inverting = false;
};

// Directions in degrees, azimuth from north through east; the rotator's as
// the direction it points (a flipped position folded back over the top).
struct PanelDirection {
    double azDeg = 0.0, elDeg = 0.0;
};

struct PanelDial {
    std::optional<PanelDirection> satellite;  // while it is above the horizon
    std::optional<PanelDirection> antenna;    // read back from the rotator
    std::optional<PanelDirection> target;     // last commanded
};

struct RadioPanelScene {
    std::string heading;   // the satellite and its transmitter
    std::string warning;   // program time not real time; empty when it is
    std::vector<PanelFrequency> frequencies;
    std::string lookText;  // elevation, azimuth and range rate now
    std::optional<PanelPassband> passband;
    PanelStatus radio, rotator;
    std::vector<std::string> radioCommands, rotatorCommands;  // the last few, with their answers
    std::string rotatorStep;                                  // what the rotator does and does next
    std::string rotatorPosition;                              // where it points, and where it was sent
    std::string rotatorLimits;
    PanelDial dial;
};

}  // namespace orbilo
