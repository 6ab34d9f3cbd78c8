#include "ui/pages/sky_logic.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/angles.h"
#include "engine/constants.h"
#include "engine/sun.h"
#include "store/declination.h"

namespace orbilo {

SkySettings skySettingsFrom(const Prefs& prefs, double skyRotation, double declination) {
    SkySettings settings;
    settings.orientation = skyOrientationOf(prefs, skyRotation);
    settings.north = prefs.northReference();
    settings.declination = declination;
    settings.trackCurrentOnly = prefs.skyTrackCurrentOnly != 0;
    return settings;
}

double SkyLogic::turnLeft(double rotation) {
    redraw_.request();
    return turnedLeft(rotation);
}

double SkyLogic::turnRight(double rotation) {
    redraw_.request();
    return turnedRight(rotation);
}

double plottedAzimuth(double azimuth, const SkySettings& settings) {
    return magneticAzimuth(azimuth, settings.north, settings.declination);
}

namespace {

SkyDirection plotted(const LookAngles& look, const SkySettings& settings) {
    return {look.elevation, plottedAzimuth(look.azimuth, settings)};
}

PaletteColour trackColour(bool sunlit, bool current) {
    if (current) return sunlit ? kCurrentSunlitTrack : kCurrentShadowTrack;
    return sunlit ? kOtherSunlitTrack : kOtherShadowTrack;
}

std::optional<SkySatMark> satMark(const TrackSlot& slot, bool current, const SkySettings& settings) {
    if (!slot.valid || !(slot.look.elevation > 0.0)) return std::nullopt;
    return SkySatMark{plotted(slot.look, settings), satSymbolCode(slot.sunlit, current ? 1 : 0)};
}

}  // namespace

std::vector<TrackVertex> skyTrackVertices(const TrackSlot& slot, bool current, const SkySettings& settings) {
    std::vector<TrackVertex> vertices;
    const int count = std::min<int>(slot.skyTrack.count, kSkyTrackEntries);
    if (count < 1) return vertices;
    vertices.push_back({plotted(slot.look, settings), trackColour(slot.sunlit != 0, current)});
    for (int i = 0; i < count; ++i) {
        const SkyTrackEntry& entry = slot.skyTrack.entries[i];
        vertices.push_back({plotted(entry.look, settings), trackColour(entry.sunlit != 0, current)});
    }
    return vertices;
}

SkyLabelTexts skyLabelTexts(const TrackSlot& slot) {
    return {std::string(slot.sat.name, strnlen(slot.sat.name, sizeof slot.sat.name)),
            "Alt:" + formatAngle(slot.look.elevation), "Az:" + formatAngle(slot.look.azimuth)};
}

SkyScene composeSkyScene(const SkyTracked& tracked, const SkySettings& settings) {
    SkyScene scene;
    scene.orientation = settings.orientation;
    const int n = static_cast<int>(tracked.trackSlots.size());
    const TrackSlot* cur = tracked.current >= 0 && tracked.current < n ? tracked.trackSlots[tracked.current] : nullptr;
    const auto others = [&](auto&& each) {
        for (int k = 0; k < n; ++k)
            if (k != tracked.current && tracked.trackSlots[k]) each(*tracked.trackSlots[k]);
    };

    if (!settings.trackCurrentOnly)
        others([&](const TrackSlot& slot) { scene.tracks.push_back(skyTrackVertices(slot, false, settings)); });
    if (cur) scene.tracks.push_back(skyTrackVertices(*cur, true, settings));
    std::erase_if(scene.tracks, [](const auto& track) { return track.empty(); });

    others([&](const TrackSlot& slot) {
        if (auto mark = satMark(slot, false, settings)) scene.sats.push_back(*mark);
    });
    if (cur) {
        scene.labels = skyLabelTexts(*cur);
        scene.currentSat = satMark(*cur, true, settings);
    }
    return scene;
}

int pickSkySlot(const SkyTracked& tracked, const SkySettings& settings, int x, int y) {
    if (!kSkyTapPlot.contains(x, y)) return -1;
    return nearestSlot(tracked.trackSlots, x, y, kSkyTapReach, [&settings](const TrackSlot& slot) {
        return skyProject(kSkyTapPlot, settings.orientation, slot.look.elevation,
                          plottedAzimuth(slot.look.azimuth, settings));
    });
}

}  // namespace orbilo
