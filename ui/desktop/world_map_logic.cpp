/*
 * Builds what the world map draws and answers what lies under the pointer, from tracked slots and
 * a view. Each redraw makes a new scene: the Sun and Moon points, the observer, then the symbol of
 * each satellite with a usable position, with footprint and track as the options ask. Tracks come
 * in two halves that both start at the satellite, so past and future can have their own colours.
 * Angles stay in radians until the hover text turns them into degrees.
 */
#include "ui/desktop/world_map_logic.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

#include "tracking/day_night.h"
#include "tracking/footprint.h"
#include "tracking/globe_circle.h"
#include "tracking/ground_track.h"

namespace orbilo {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Any finite longitude passes, since it can be wrapped by whole turns; a latitude past a pole
// cannot, and NaN fails isfinite.
bool onTheGlobe(const GeoPoint& p) {
    return std::isfinite(p.latitudeRad) && std::isfinite(p.longitudeRad) &&
           std::fabs(p.latitudeRad) <= std::numbers::pi / 2;
}

// strnlen bounds the read, as a name that fills its array has no terminator.
std::string nameOf(const TrackSlot& slot) { return {slot.sat.name, strnlen(slot.sat.name, sizeof slot.sat.name)}; }

// The points of one half of a ground track, from the satellite outwards, at
// times after (direction +1) or up to (direction -1) the satellite's own,
// each longitude taken within half a turn of the one before.
std::vector<MapPoint> trackHalf(const TrackSlot& slot, int direction) {
    const GroundTrack& track = slot.groundTrack;
    // Points lie evenly either side of the centre index: a count of 9 gives offsets -4 to 4.
    const int half = (std::min<int>(track.count, kGroundTrackPoints) - 1) / 2;
    std::vector<MapPoint> points{{slot.subPoint.longitudeRad, slot.subPoint.latitudeRad}};
    // Point j lies at centreTime + j·step; the satellite at `at` steps.
    const double at = track.step > 0 ? (slot.time - track.centreTime) / track.step : 0.0;
    // With half 2 and the satellite at 0.5, the future half takes 1, 2 and the past half 0, -1,
    // -2, so no point is in both.
    std::vector<int> offsets;
    if (direction > 0) {
        for (int j = -half; j <= half; ++j)
            if (j > at) offsets.push_back(j);
    } else {
        for (int j = half; j >= -half; --j)
            if (j <= at) offsets.push_back(j);
    }
    for (int j : offsets) {
        MapPoint p = track.points[kGroundTrackCentre + j];
        const double previous = points.back().longitude;
        // Whole turns are added to keep the line from jumping across the map at the date line:
        // after 3.10, a longitude of -3.10 gives round(0.987) = 1 and becomes 3.18.
        p.longitude += std::round((previous - p.longitude) / (2 * std::numbers::pi)) * 2 * std::numbers::pi;
        points.push_back(p);
    }
    return points;
}

// The same half from the slot's own propagator, with kCurrentTrackDensity
// points to each of the track's steps, so that the line the user follows is
// smooth on a large map. Ends early where the satellite has no position.
std::vector<MapPoint> denseTrackHalf(const TrackSlot& slot, int direction) {
    SatPropagator propagator = slot.propagator;
    const double step = groundTrackStep(slot.sat.elements.meanMotion) / kCurrentTrackDensity;
    std::vector<MapPoint> points{{slot.subPoint.longitudeRad, slot.subPoint.latitudeRad}};
    // Density times as many steps, each that much shorter, span kGroundTrackCentre full steps of
    // the track.
    for (int j = 1; j <= kGroundTrackCentre * kCurrentTrackDensity; ++j) {
        const JulianDate t = slot.time + direction * j * step;
        SatState state;
        GeoPoint below;
        if (propagator.propagate(t, state) != kPropagateOk || !geodeticFromEci(below, state, t)) break;
        MapPoint p{below.longitudeRad, below.latitudeRad};
        p.longitude += std::round((points.back().longitude - p.longitude) / (2 * std::numbers::pi)) * 2 * std::numbers::pi;
        points.push_back(p);
    }
    return points;
}

WorldMapTrack trackOf(const TrackSlot& slot, bool current) {
    // A step that is not finite would give no usable times, so such a satellite falls back to the
    // slot's stored points.
    if (current && slot.propReady && std::isfinite(groundTrackStep(slot.sat.elements.meanMotion)))
        return {denseTrackHalf(slot, -1), denseTrackHalf(slot, +1), kCurrentPastColour, kCurrentFutureColour};
    return {trackHalf(slot, -1), trackHalf(slot, +1), current ? kCurrentPastColour : kOtherPastColour,
            current ? kCurrentFutureColour : kOtherFutureColour};
}

std::string fixed(double value, int decimals) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

// The sign goes into the letter: -0.5 rad with N and S reads 28.65° S, and zero takes the positive
// letter.
std::string hemisphere(double radians, const char* positive, const char* negative) {
    return fixed(std::fabs(radians) * kDegreesPerRadian, 2) + "\u00B0 " + (radians < 0 ? negative : positive);
}

}  // namespace

WorldMapScene worldMapScene(const WorldView& view, const WorldMapInputs& in) {
    WorldMapScene scene;
    scene.view = view;
    scene.colours = worldMapColours(in.options.darkPalette);
    scene.grid = in.options.grid;

    scene.subsolar = subsolarPoint(in.now);
    scene.sublunar = sublunarPoint(in.now);
    if (onTheGlobe(in.observer)) scene.observer = in.observer;
    if (in.options.wholeDatabase) scene.catalogue = in.catalogue;

    const int n = static_cast<int>(in.tracked.size());
    // An index out of range counts as no current satellite.
    const TrackSlot* cur = in.current >= 0 && in.current < n ? in.tracked[in.current] : nullptr;
    const auto shown = [](const TrackSlot* slot) { return slot && slot->valid && onTheGlobe(slot->subPoint); };
    const auto add = [&](const TrackSlot& slot, bool current) {
        if ((current && in.options.currentFootprint) || (!current && in.options.otherFootprints))
            scene.footprints.push_back(
                {globeCircle(slot.subPoint, footprintRadius(slot.subPoint.altitudeKm), kFootprintSegments), current});
        if ((current || in.options.otherTracks) && slot.groundTrack.count > 2) scene.tracks.push_back(trackOf(slot, current));
        scene.satellites.push_back({slot.subPoint, nameOf(slot), slot.sunlit != 0, current});
    };
    // The current satellite is left out here and added last, so it ends each list it enters.
    for (int k = 0; k < n; ++k)
        if (k != in.current && shown(in.tracked[k])) add(*in.tracked[k], false);
    if (shown(cur)) add(*cur, true);
    return scene;
}

void followSatellite(WorldView& view, const TrackSlot* current) {
    if (current && current->valid) view.centreOn(current->subPoint.latitudeRad, current->subPoint.longitudeRad);
}

int pickWorldMapSlot(const WorldView& view, std::span<const TrackSlot* const> tracked, ViewPoint p) {
    // The picked index has to be the slot index, so an unusable slot gets a placeholder instead of
    // being skipped.
    std::vector<GeoPoint> places;
    places.reserve(tracked.size());
    for (const TrackSlot* slot : tracked)
        places.push_back(slot && slot->valid ? slot->subPoint : GeoPoint{NAN, NAN, 0.0});  // NaN is never near
    return view.pick(places, p, kWorldMapPickRadius);
}

std::vector<std::string> worldMapHoverLines(const TrackSlot& slot) {
    std::vector<std::string> lines{nameOf(slot) + "  #" + std::to_string(slot.sat.elements.noradId)};
    if (!slot.valid) return lines;
    // The longitude is wrapped first because its sign chooses E or W.
    lines.push_back(hemisphere(slot.subPoint.latitudeRad, "N", "S") + "  " +
                    hemisphere(wrapLongitude(slot.subPoint.longitudeRad), "E", "W"));
    lines.push_back("Altitude " + fixed(slot.subPoint.altitudeKm, 1) + " km");
    lines.push_back("Elevation " + fixed(slot.look.elevation * kDegreesPerRadian, 1) + "\u00B0  Azimuth " +
                    fixed(slot.look.azimuth * kDegreesPerRadian, 1) + "\u00B0");
    return lines;
}

}  // namespace orbilo
