/*
 * Works out what the sky plot shows and which satellite lies under a point, without drawing
 * anything. skyViewScene() and pickSkyViewSlot() both take the square from skyViewPlot() and the
 * position from placed(), which keeps picking in step with the picture. They hold no state, so the
 * caller must pass the same size, satellites and settings to both.
 */
#include "ui/desktop/sky_view_logic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/moon.h"
#include "engine/sun.h"
#include "tracking/day_night.h"
#include "ui/draw/nearest_slot.h"

namespace orbilo {

namespace {

PixelPoint placed(const PixelRect& plot, const SkySettings& settings, const LookAngles& look) {
    const SkyDirection d = plottedDirection(look, settings);
    return skyProject(plot, settings.orientation, d.elevation, d.azimuth);
}

std::optional<PixelPoint> bodyAt(const PixelRect& plot, const SkyViewInputs& in, const Vec3& body) {
    const LookAngles look = lookAnglesTo(in.observer, body);
    // Written as a negation so that an elevation that is not a number is refused along with 0 and
    // below.
    if (!(look.elevation > 0.0)) return std::nullopt;
    return placed(plot, in.settings, look);
}

}  // namespace

PixelRect skyViewPlot(int width, int height) {
    const int side = std::max(0, std::min(width, height));
    // The spare pixels are halved on both sides: a 500 by 420 view gives side 420, left 40 and top
    // 0, so the plot spans 40 to 460 across.
    const int left = (width - side) / 2, top = (height - side) / 2;
    return {left, top, left + side, top + side};
}

SkyViewScene skyViewScene(int width, int height, const SkyViewInputs& in) {
    SkyViewScene scene;
    scene.width = std::max(width, 0);
    scene.height = std::max(height, 0);
    scene.plot = skyViewPlot(scene.width, scene.height);
    scene.orientation = in.settings.orientation;
    scene.margin = in.darkPalette ? PaletteColour{30, 32, 36} : PaletteColour{232, 234, 238};

    const int n = static_cast<int>(in.tracked.size());
    // An index out of range or an empty slot leaves no current satellite; its track, mark and
    // labels are then left out.
    const TrackSlot* cur = in.current >= 0 && in.current < n ? in.tracked[in.current] : nullptr;
    const auto others = [&](auto each) {
        for (int k = 0; k < n; ++k)
            if (k != in.current && in.tracked[k]) each(*in.tracked[k]);
    };
    const auto addTrack = [&](const TrackSlot& slot, bool current) {
        std::vector<TrackVertex> track = skyTrackVertices(slot, current, in.settings);
        if (!track.empty()) scene.tracks.push_back(std::move(track));
    };
    const auto addSatellite = [&](const TrackSlot& slot, bool current) {
        if (!slot.valid || !(slot.look.elevation > 0.0)) return;
        // The name is a fixed-size array that may be full with no terminating zero, so strnlen
        // bounds the copy.
        scene.satellites.push_back({placed(scene.plot, in.settings, slot.look),
                                    std::string(slot.sat.name, strnlen(slot.sat.name, sizeof slot.sat.name)),
                                    slot.sunlit != 0, current});
    };
    // The preference drops only the other tracks; their satellites are still added below. In both
    // lists the current satellite goes last.
    if (!in.settings.trackCurrentOnly) others([&](const TrackSlot& slot) { addTrack(slot, false); });
    if (cur) addTrack(*cur, true);
    others([&](const TrackSlot& slot) { addSatellite(slot, false); });
    if (cur) {
        addSatellite(*cur, true);
        // The labels do not depend on elevation, so a current satellite below the horizon has them
        // but no mark.
        scene.labels = skyLabelTexts(*cur);
    }
    scene.sun = bodyAt(scene.plot, in, sunPosition(in.now));
    scene.moon = bodyAt(scene.plot, in, moonPosition(in.now));
    return scene;
}

int pickSkyViewSlot(int width, int height, std::span<const TrackSlot* const> tracked, const SkySettings& settings,
                    ViewPoint p) {
    const PixelRect plot = skyViewPlot(width, height);
    // floor and not a plain cast, which would turn -0.5 into 0 and let a point just outside the
    // view count as its first pixel.
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    // A point in the margin beside the square picks nothing, even with a satellite close by on the
    // rim.
    if (!plot.contains(x, y)) return -1;
    return nearestSlot(tracked, x, y, kSkyViewPickReach,
                       [&](const TrackSlot& slot) { return placed(plot, settings, slot.look); });
}

}  // namespace orbilo
