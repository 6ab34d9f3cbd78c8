#pragma once
// The desktop window's world map without the toolkit: what a redraw shows
// (a WorldMapScene, from the tracked satellites, the whole database's
// positions, the Sun and the Moon at program time, and the view's settings),
// following the current satellite, which satellite a click picks, and the
// text shown while hovering over one.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "tracking/catalogue_positions.h"
#include "tracking/track_slot.h"
#include "tracking/world_view.h"
#include "ui/draw/world_map_scene.h"

namespace orbilo {

struct WorldMapOptions {
    bool grid = true;
    bool currentFootprint = true;  // the preference mapFootprint
    bool otherFootprints = false;
    bool otherTracks = false;      // the opposite of mapOrbitCurrentOnly
    bool wholeDatabase = false;
    bool darkPalette = false;
};

struct WorldMapInputs {
    JulianDate now = 0.0;                       // program time
    std::span<const TrackSlot* const> tracked;  // the selected satellites, in slot order
    int current = -1;                           // slot index of the current satellite, or -1
    GeoPoint observer;
    std::span<const CataloguePosition> catalogue;  // drawn with wholeDatabase; it must outlive the scene
    WorldMapOptions options;
};

// Points of a footprint's outline, and of the current satellite's track to
// each step of the slot's ground track: enough for smooth curves on a large map.
inline constexpr int kFootprintSegments = 96;
inline constexpr int kCurrentTrackDensity = 4;
// A click picks a satellite within this many pixels of its symbol's centre.
inline constexpr double kWorldMapPickRadius = 12.0;

WorldMapScene worldMapScene(const WorldView& view, const WorldMapInputs& in);

// Centres the view on the current satellite; without one, or while it has
// no position, the view stays where it is.
void followSatellite(WorldView& view, const TrackSlot* current);

// The slot whose satellite lies nearest to p, within kWorldMapPickRadius
// (at whichever copy of the globe p is), the lower slot on a tie; -1 for none.
int pickWorldMapSlot(const WorldView& view, std::span<const TrackSlot* const> tracked, ViewPoint p);

// Name and catalogue number; sub-point; altitude; elevation and azimuth from
// the observer. Numbers with a "." whatever the locale.
std::vector<std::string> worldMapHoverLines(const TrackSlot& slot);

}  // namespace orbilo
