/*
 * Turns a coloured track into halves of one colour each, then paints them. Clipping is decided on
 * directions, before projection puts hidden ones onto the horizon circle.
 */
#include "ui/draw/split_track.h"

#include "ui/draw/surface.h"

namespace orbilo {

namespace {

// An elevation of exactly 0 counts as hidden.
bool keep(const SkyDirection& a, const SkyDirection& b, HorizonClip clip) {
    return clip == HorizonClip::None || a.elevation > 0.0 || b.elevation > 0.0;
}

}  // namespace

std::vector<TrackHalf> splitTrackAtMidpoints(std::span<const TrackVertex> vertices, HorizonClip clip) {
    std::vector<TrackHalf> halves;
    for (size_t i = 0; i + 1 < vertices.size(); ++i) {
        const TrackVertex& a = vertices[i];
        const TrackVertex& b = vertices[i + 1];
        const SkyDirection m = greatCirclePoint(a.direction, b.direction, 0.5);
        // Each half is tested by itself: at one azimuth, a leg from -20 to +10 degrees has its
        // midpoint at -5, so the first half is dropped and the second kept.
        if (keep(a.direction, m, clip)) halves.push_back({a.direction, m, a.colour});
        if (keep(m, b.direction, clip)) halves.push_back({m, b.direction, b.colour});
    }
    return halves;
}

void drawSplitTrack(Surface& target, const PixelRect& plot, const SkyOrientation& orientation,
                    std::span<const TrackVertex> vertices, HorizonClip clip) {
    const Pen previous = target.selectPen({});
    for (const TrackHalf& half : splitTrackAtMidpoints(vertices, clip)) {
        target.selectPen({qColourOf(half.colour), 1});
        const PixelPoint from = skyProject(plot, orientation, half.from.elevation, half.from.azimuth);
        const PixelPoint to = skyProject(plot, orientation, half.to.elevation, half.to.azimuth);
        // Each half sets its own start point, since the half before it may have been dropped.
        target.moveTo(from.x, from.y);
        target.lineTo(to.x, to.y);
    }
    target.selectPen(previous);
}

}  // namespace orbilo
