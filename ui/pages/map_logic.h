#pragma once
// The map page's state and decisions, without the toolkit: zoom and panel
// mode, the arrow keys, which satellite a tap picks, and what a redraw shows
// (a MapScene). The page reads the program's state once per event and hands
// it down as plain values.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/observer_frame.h"
#include "store/prefs.h"
#include "ui/platform/arrow_keys.h"
#include "tracking/map_projection.h"
#include "tracking/track_slot.h"
#include "ui/draw/map_scene.h"
#include "ui/pages/pending_redraw.h"

namespace orbilo {

// Widths of the two world maps, the whole world's and the closer one's.
constexpr int32_t kMapImageWidths[2] = {400, 1000};
// The map of a zoom in the tables of two (widths, pictures, file names).
constexpr int mapImageIndex(MapZoom zoom) { return zoom == MapZoom::Close ? 1 : 0; }
// A tap picks a satellite closer than this (horizontal plus vertical pixels).
constexpr int kTapPickDistance = 16;

// "+", "-" and "»": the values after the press.
constexpr MapZoom zoomedIn(MapZoom) { return MapZoom::Close; }
constexpr MapZoom zoomedOut(MapZoom) { return MapZoom::WholeWorld; }
constexpr MapInfoMode nextInfoMode(MapInfoMode mode) {
    return mode == MapInfoMode::SubPoint ? MapInfoMode::Look : MapInfoMode::SubPoint;
}

enum class MapKeyAction { None, StepPrevious, StepNext };
// Up arrow steps to the previous selected satellite, down to the next.
MapKeyAction mapKeyAction(int hotKey);

// The panel texts of a satellite: its name and catalogue number on row 1,
// then its sub-point or its look angles on row 2.
std::vector<MapText> mapPanelTexts(const TrackSlot& slot, MapInfoMode infoMode);

// Everything a redraw depends on, read once by the page.
struct MapInputs {
    std::span<const TrackSlot* const> tracked;  // the tracked set, in slot order
    int current = -1;                         // slot index of the current satellite, or -1
    double observerLatitude = 0.0;
    double observerLongitude = 0.0;
    MapZoom zoom = MapZoom::WholeWorld;
    int32_t imageWidth = 400;    // width of that zoom level's map
    MapInfoMode infoMode = MapInfoMode::SubPoint;
    bool footprint = true;       // mapFootprint
    bool orbitCurrentOnly = true;  // mapOrbitCurrentOnly
};

// A redraw's inputs from the program's records, as the page reads them once
// per redraw. loadedImageWidth is the width of the zoom level's map as it
// loaded, 0 when it did not (the stored width is used then).
MapInputs mapInputsFrom(std::span<const TrackSlot* const> tracked, int current, const Prefs& prefs,
                        const GeoPoint& observer, MapZoom zoom, int32_t loadedImageWidth);

class MapLogic {
public:
    // "+", "-" and "»" change the picture: it is drawn at the next tick,
    // whether or not the engine computes then.
    void requestRedraw() { redraw_.request(); }
    // Whether this tick draws: after a computation, on the first tick, or
    // after a request. Clears the request.
    bool takeDraw(bool computedThisTick) { return redraw_.take(computedThisTick); }

    // The map follows the current satellite: its sub-point becomes the centre.
    // Without one, or while it has no position, the centre stays where it
    // was ((0, 0) at first).
    void follow(const TrackSlot* current);
    double centreLatitude() const { return centreLatitude_; }
    double centreLongitude() const { return centreLongitude_; }

    // The picture of a redraw around the centre; the view it sets is the one
    // taps are measured in until the next redraw.
    MapScene scene(const MapInputs& in);
    const MapView& view() const { return view_; }

    // The slot a tap at (x, y) of the tab strip picks: the valid satellite
    // nearest to it, if closer than kTapPickDistance (the lower slot on a
    // tie), or -1. Taps outside the map rectangle pick nothing.
    int pickSlot(std::span<const TrackSlot* const> tracked, int x, int y) const;

private:
    double centreLatitude_ = 0.0;
    double centreLongitude_ = 0.0;
    MapView view_;
    PendingRedraw redraw_;
};

// The lines of a footprint (32 points) around a satellite at column
// satelliteColumn, in view pixels.
std::vector<PixelLine> footprintSegments(const MapView& view, const Footprint& footprint, int satelliteColumn);
// The lines of a ground track with the given colours; none for 2 points or fewer.
MapTrackLines groundTrackLines(const MapView& view, const GroundTrack& track, Rgb past, Rgb future);

}  // namespace orbilo
