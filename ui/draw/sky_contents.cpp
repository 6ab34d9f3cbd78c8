/*
 * Converts a tracked satellite's data into what a sky plot needs. Settings are gathered first;
 * track points then pass through plottedDirection, which changes only the azimuth, and take a
 * colour from sunlight and from whether the satellite is current. Label texts bypass the settings.
 */
#include "ui/draw/sky_contents.h"

#include <algorithm>
#include <cstring>

#include "engine/angles.h"
#include "engine/magnetic_model.h"

namespace orbilo {

SkySettings skySettingsFrom(const Prefs& prefs, double skyRotation, double declination) {
    SkySettings settings;
    settings.orientation = skyOrientationOf(prefs, skyRotation);
    settings.north = prefs.northReference();
    settings.declination = declination;
    settings.trackCurrentOnly = prefs.skyTrackCurrentOnly != 0;
    return settings;
}

namespace {

PaletteColour trackColour(bool sunlit, bool current) {
    if (current) return sunlit ? kCurrentSunlitTrack : kCurrentShadowTrack;
    return sunlit ? kOtherSunlitTrack : kOtherShadowTrack;
}

}  // namespace

double plottedAzimuth(double azimuth, const SkySettings& settings) {
    return magneticAzimuth(azimuth, settings.north, settings.declination);
}

SkyDirection plottedDirection(const LookAngles& look, const SkySettings& settings) {
    return {look.elevation, plottedAzimuth(look.azimuth, settings)};
}

std::vector<TrackVertex> skyTrackVertices(const TrackSlot& slot, bool current, const SkySettings& settings) {
    std::vector<TrackVertex> vertices;
    // The stored count is capped at the array's size, so the loop cannot read past the entries.
    const int count = std::min<int>(slot.skyTrack.count, kSkyTrackEntries);
    // Without track entries the result is empty, not a lone present position. Otherwise n entries
    // give n + 1 vertices.
    if (count < 1) return vertices;
    vertices.push_back({plottedDirection(slot.look, settings), trackColour(slot.sunlit != 0, current)});
    for (int i = 0; i < count; ++i) {
        const SkyTrackEntry& entry = slot.skyTrack.entries[i];
        vertices.push_back({plottedDirection(entry.look, settings), trackColour(entry.sunlit != 0, current)});
    }
    return vertices;
}

SkyLabelTexts skyLabelTexts(const TrackSlot& slot) {
    // strnlen stops at the array's end, so a name that fills it without a terminator is still read
    // correctly.
    return {std::string(slot.sat.name, strnlen(slot.sat.name, sizeof slot.sat.name)),
            "Alt:" + formatAngle(slot.look.elevation), "Az:" + formatAngle(slot.look.azimuth)};
}

}  // namespace orbilo
