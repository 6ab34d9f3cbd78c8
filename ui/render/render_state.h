#pragma once
// What a rendered picture shows, worked out without the toolkit: the
// satellites of the element file in a database of their own (in memory,
// nothing read from or written to a data folder), the tracked set of the
// selection followed by the tracking engine at the frozen program time until
// its tracks are complete, or the pass to plot.
#include <string>
#include <vector>

#include "passes/pass_record.h"
#include "store/observer.h"
#include "store/prefs.h"
#include "store/sat_record.h"
#include "tracking/track_slot.h"
#include "ui/render/render_options.h"

namespace orbilo {

// How far back the pass search starts, so that a pass under way at --at is
// found, and how far ahead it looks for one (days).
constexpr double kRenderPassLookBack = 1.0;
constexpr double kRenderPassLookAhead = 30.0;

struct RenderState {
    RenderKind kind = RenderKind::Map;
    JulianDate at = 0.0;
    // What a page would read: default preferences with the options' choices,
    // the observer at the options' place with its declination, and the
    // window's map zoom and sky rotation.
    Prefs prefs;
    Observer observer;
    double declination = 0.0;  // radians east
    MapZoom mapZoom = MapZoom::WholeWorld;
    double skyRotation = 0.0;
    // Map and sky: the tracked slots in slot order and the current one's index.
    std::vector<TrackSlot> tracked;
    int current = -1;
    // The desktop views (--size): their size and the map's middle, the
    // observer's frame at --at, and with --whole-database every satellite
    // of the file.
    int width = 0, height = 0;
    double centreLongitude = 0.0;
    ObserverFrame observerFrame;
    std::vector<SatRecord> catalogue;
    // Pass: the pass and its satellite.
    PassRecord pass;
    SatRecord satellite;
};

struct PreparedRender {
    RenderState state;
    std::string error;  // empty on success; one line otherwise
};

PreparedRender prepareRender(const RenderOptions& options);

}  // namespace orbilo
