#pragma once
// A calculation run: every selected satellite in the satellite database's
// view order, each searched over the pass window with one search call per
// step, every pass found inserted into the pass list in start-time order.
// The owner steps it from its timer and shows its progress; the window is
// handed in on every step, as the preferences hold it then.
#include <cstdint>
#include <optional>

#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "passes/pass_db.h"
#include "passes/pass_record.h"
#include "passes/window_passes.h"
#include "passes/pass_search_settings.h"
#include "store/sat_db.h"
#include "store/sat_record.h"

namespace orbilo {

struct PassWindow {
    JulianDate from = 0.0;
    JulianDate thru = 0.0;
};

// How far a run has come, 0..100: the satellites done and the part of the
// window searched of the one in hand (satOrdinal counts from 1).
int runPercent(JulianDate searchTime, const PassWindow& window, int satOrdinal, int satCount);

class PassCalculation {
public:
    // What a step did, for the owner to show.
    enum class Step {
        Searched,          // the same satellite goes on
        NextSatellite,     // its window is done; the next selected one is in hand
        Finished,          // the last satellite is done; the run has ended
    };

    // Begins a run over the selected satellites, the first one in hand. False
    // (and no run) when none is selected. The observer's latitude, longitude
    // and altitude serve the whole run.
    bool start(const SatDBInterface& satellites, const ObserverFrame& observer, const PassWindow& window);
    // One search call; a pass found goes into passes (one that cannot be
    // stored is dropped). Does nothing unless running.
    Step step(const SatDBInterface& satellites, PassDBInterface& passes, const PassWindow& window,
              const PassSearchSettings& settings);
    void stop();

    bool running() const { return running_; }
    int16_t satCount() const { return satCount_; }
    int16_t satOrdinal() const { return satOrdinal_; }
    int16_t satIndex() const { return satIndex_; }
    // The satellite in hand (a copy taken when its search began).
    const SatRecord& satellite() const { return sat_; }
    JulianDate searchTime() const;
    int percent(const PassWindow& window) const;

private:
    // Takes the next selected satellite in view order; false when none is left.
    bool nextSatellite(const SatDBInterface& satellites, const PassWindow& window);

    bool running_ = false;
    int16_t satCount_ = 0;
    int16_t satOrdinal_ = 0;
    int16_t satIndex_ = -1;
    SatRecord sat_;
    ObserverFrame observer_;
    PassRecord pass_;
    std::optional<WindowSearch> search_;
};

}  // namespace orbilo
