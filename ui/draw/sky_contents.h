#pragma once
// What a sky plot shows of a tracked satellite, shared by the classic sky
// page and the desktop window's sky view: directions as plotted (azimuths
// from the chosen north), the track's points in their colours by sunlight,
// and the current satellite's label texts. No toolkit types here.
#include <vector>

#include "store/settings_types.h"
#include "tracking/track_slot.h"
#include "ui/draw/palette.h"
#include "ui/draw/sky_geometry.h"
#include "ui/draw/sky_scene.h"
#include "ui/draw/split_track.h"

namespace orbilo {

// Track colours: the current satellite's, then the others'.
constexpr PaletteColour kCurrentSunlitTrack{255, 255, 0};
constexpr PaletteColour kCurrentShadowTrack{128, 128, 0};
constexpr PaletteColour kOtherSunlitTrack{128, 0, 128};
// Grey: reads as unlit beside the purple and stays visible on the navy plot.
constexpr PaletteColour kOtherShadowTrack{96, 96, 96};

struct SkySettings {
    SkyOrientation orientation;
    NorthRef north = NorthRef::True;
    double declination = 0.0;  // radians east, used from magnetic north
    bool trackCurrentOnly = true;
};

// The settings from the preferences, the plot's rotation and the
// declination at the observer now.
SkySettings skySettingsFrom(const Prefs& prefs, double skyRotation, double declination);

// The azimuth as plotted: from the chosen north.
double plottedAzimuth(double azimuth, const SkySettings& settings);
SkyDirection plottedDirection(const LookAngles& look, const SkySettings& settings);

// The slot's track: its present position, then its track entries, each in
// its colour by sunlight.
std::vector<TrackVertex> skyTrackVertices(const TrackSlot& slot, bool current, const SkySettings& settings);

// Name, "Alt:" and "Az:" texts; the azimuth from true north.
SkyLabelTexts skyLabelTexts(const TrackSlot& slot);

}  // namespace orbilo
