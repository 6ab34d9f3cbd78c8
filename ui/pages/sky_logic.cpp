/*
 * Turns the tracked slots and the sky settings into a scene to draw, and a tap into a slot index.
 * SkyLogic holds just the pending redraw, which a turn sets and takeDraw clears. composeSkyScene
 * and pickSkySlot work on the values handed in, and both take a slot's position in trackSlots as
 * its index.
 */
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

// The new rotation is returned, not kept here, so the caller has to store it for the requested
// redraw to show the turn.
double SkyLogic::turnLeft(double rotation) {
    redraw_.request();
    return turnedLeft(rotation);
}

double SkyLogic::turnRight(double rotation) {
    redraw_.request();
    return turnedRight(rotation);
}

namespace {

std::optional<SkySatMark> satMark(const TrackSlot& slot, bool current, const SkySettings& settings) {
    // An elevation of exactly 0 gives no mark, and neither does NaN, since the test is written as
    // "not above 0".
    if (!slot.valid || !(slot.look.elevation > 0.0)) return std::nullopt;
    return SkySatMark{plottedDirection(slot.look, settings), satSymbolCode(slot.sunlit, current ? 1 : 0)};
}

}  // namespace

SkyScene composeSkyScene(const SkyTracked& tracked, const SkySettings& settings) {
    SkyScene scene;
    scene.orientation = settings.orientation;
    const int n = static_cast<int>(tracked.trackSlots.size());
    // An index of -1 or one past the list gives no current satellite, and the scene then has
    // neither labels nor a current mark.
    const TrackSlot* cur = tracked.current >= 0 && tracked.current < n ? tracked.trackSlots[tracked.current] : nullptr;
    const auto others = [&](auto&& each) {
        for (int k = 0; k < n; ++k)
            if (k != tracked.current && tracked.trackSlots[k]) each(*tracked.trackSlots[k]);
    };

    if (!settings.trackCurrentOnly)
        others([&](const TrackSlot& slot) { scene.tracks.push_back(skyTrackVertices(slot, false, settings)); });
    // Added after the others, so the current track, when it has vertices, is the last in the list.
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
    // Tested first, so a tap just outside the plot picks nothing even when a satellite near the
    // edge is within reach.
    if (!kSkyTapPlot.contains(x, y)) return -1;
    return nearestSlot(tracked.trackSlots, x, y, kSkyTapReach, [&settings](const TrackSlot& slot) {
        return skyProject(kSkyTapPlot, settings.orientation, slot.look.elevation,
                          plottedAzimuth(slot.look.azimuth, settings));
    });
}

}  // namespace orbilo
