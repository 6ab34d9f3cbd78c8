#pragma once
// Alerts before a satellite rises, without the toolkit: each time the passes
// view's passes are looked at, a pass whose rise comes within the chosen
// minutes is announced through a notifier, once. A pass is known by its
// satellite and its rise time within a minute, so that searching the
// passes again does not announce it twice.
#include <functional>
#include <string>
#include <vector>

#include "passes/upcoming_passes.h"

namespace orbilo {

// Where alerts go: the desktop's notifications in the program, a recorder in
// the tests.
class PassNotifier {
public:
    virtual ~PassNotifier() = default;
    virtual void notify(const std::string& title, const std::string& body) = 0;
};

struct AlertSettings {
    bool enabled = false;       // off until the user turns them on
    int minutesBefore = 5;
    bool visibleOnly = false;   // only passes the eye can see
    double minCulmination = 0;  // radians: a pass must reach this high
};

class PassAlerts {
public:
    // timeText shows a time as the window shows times.
    PassAlerts(PassNotifier& notifier, std::function<std::string(JulianDate)> timeText);

    // Announces the passes due at program time now. Nothing happens while
    // alerts are off or program time does not run at real time (set, or
    // at another rate). Returns how many were announced.
    int check(const std::vector<UpcomingPass>& passes, JulianDate now, bool realTime, const AlertSettings& settings);

    // "ISS (ZARYA) rises in 5 min" and "Rises 18:05:12 UTC in the NW (312°), highest 45°."
    static std::string title(const UpcomingPass& pass, JulianDate now);
    std::string body(const UpcomingPass& pass) const;

private:
    bool alreadyAlerted(const PassRecord& pass) const;

    struct Alerted {
        int32_t noradId;
        JulianDate rise;
    };
    PassNotifier& notifier_;
    std::function<std::string(JulianDate)> timeText_;
    std::vector<Alerted> alerted_;
};

}  // namespace orbilo
