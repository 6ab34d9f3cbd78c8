#include "ui/pages/map_logic.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/angles.h"
#include "engine/constants.h"
#include "engine/sun.h"
#include "ui/pages/tracked_slots.h"

namespace orbilo {

namespace {

std::string printed(const char* format, auto... values) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// A line is left out when both of its ends lie beside the view. It is also
// left out when its ends are more than half the map apart: only the
// footprint of a satellite whose horizon encloses a pole has such a line,
// next to its point on the opposite meridian, and it would run across the
// whole map where the outline really crosses that meridian.
bool segmentShown(const MapView& view, PixelPoint a, PixelPoint b) {
    auto beside = [&view](int column) { return column < 0 || column > view.width; };
    if (beside(a.x) && beside(b.x)) return false;
    return std::abs(a.x - b.x) <= view.imageWidth / 2;
}

// A location read from a damaged file may hold any number; only a point on
// the globe can be placed on the map.
bool onTheGlobe(double latitude, double longitude) {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= kHalfPi &&
           std::abs(longitude) <= 2 * kTwoPi;
}

// "28°39'S": the magnitude and the letter of its side. An angle that rounds
// to no minutes of arc lies on neither side and takes the positive letter.
std::string sideText(double angle, const char* positive, const char* negative) {
    const bool negativeSide = angle < 0.0 && wholeArcMinutes(angle) > 0.0;
    return formatAngle(std::fabs(angle)) + (negativeSide ? negative : positive);
}

PixelPoint place(const MapView& view, const MapPoint& point, int referenceColumn, Placement placement) {
    const MapPixel p = projectToMap(view, point.latitude, point.longitude, referenceColumn, placement);
    return {p.column, p.row};
}

PixelPoint placeSubPoint(const MapView& view, const GeoPoint& subPoint) {
    const MapPixel p = projectToMap(view, subPoint.latitudeRad, subPoint.longitudeRad, view.width / 2, Placement::nearest);
    return {p.column, p.row};
}

// The segments from the track's centre point outwards by `direction`, each
// point placed next to the one before it so that the line goes on across the
// date line.
std::vector<PixelLine> trackHalf(const MapView& view, const GroundTrack& track, int half, int direction) {
    std::vector<PixelLine> segments;
    PixelPoint previous = place(view, track.points[kGroundTrackCentre], view.width / 2, Placement::nearest);
    for (int j = 1; j <= half; ++j) {
        const PixelPoint next =
            place(view, track.points[kGroundTrackCentre + direction * j], previous.x, Placement::nearest);
        if (segmentShown(view, previous, next)) segments.push_back({previous, next});
        previous = next;
    }
    return segments;
}

}  // namespace


MapKeyAction mapKeyAction(int hotKey) {
    switch (hotKey) {
        case kKeyUp: return MapKeyAction::StepPrevious;
        case kKeyDown: return MapKeyAction::StepNext;
        default: return MapKeyAction::None;
    }
}

std::vector<MapText> mapPanelTexts(const TrackSlot& slot, MapInfoMode infoMode) {
    std::vector<MapText> texts;
    const int row1 = kMapPanelRow1.top, row2 = kMapPanelRow2.top;
    // A name read from a damaged file may fill its field without an end.
    const std::string name(slot.sat.name, strnlen(slot.sat.name, sizeof slot.sat.name));
    texts.push_back({kMapPanelRow1.left, row1, name + printed(" (ID: %" PRId32 ")", slot.sat.elements.noradId)});
    if (infoMode == MapInfoMode::SubPoint) {
        const double lat = slot.subPoint.latitudeRad, lon = slot.subPoint.longitudeRad;
        // Longitudes are kept east in 0..2π; beyond π they are shown west.
        texts.push_back({4, row2, "Lat:" + sideText(lat, "N", "S")});
        texts.push_back({74, row2, "Lon:" + sideText(lon > kPi ? lon - kTwoPi : lon, "E", "W")});
        texts.push_back({148, row2, printed("Alt:%.1fkm", slot.subPoint.altitudeKm)});
    } else {
        texts.push_back({4, row2, "Az:" + formatAngle(slot.look.azimuth)});
        texts.push_back({72, row2, printed("R:%.1fkm", slot.look.range)});
        texts.push_back({154, row2, printed("dR:%.2fk/s", slot.look.rangeRate)});
    }
    return texts;
}

std::vector<PixelLine> footprintSegments(const MapView& view, const Footprint& footprint, int satelliteColumn) {
    // Points 0..16 go east of the satellite and 17..31 west of it, so that
    // the outline stays round the satellite where it crosses the map's edge.
    std::array<PixelPoint, kFootprintPoints> at;
    for (int i = 0; i < kFootprintPoints; ++i)
        at[i] = place(view, footprint[i], satelliteColumn,
                      i <= kFootprintPoints / 2 ? Placement::east : Placement::west);
    std::vector<PixelLine> segments;
    for (int i = 1; i <= kFootprintPoints; ++i) {
        const PixelPoint from = at[i - 1], to = at[i % kFootprintPoints];
        if (segmentShown(view, from, to)) segments.push_back({from, to});
    }
    return segments;
}

MapTrackLines groundTrackLines(const MapView& view, const GroundTrack& track, Rgb past, Rgb future) {
    MapTrackLines lines;
    lines.pastColour = past;
    lines.futureColour = future;
    if (track.count <= 2) return lines;
    const int half = (std::min<int>(track.count, kGroundTrackPoints) - 1) / 2;
    lines.past = trackHalf(view, track, half, -1);
    lines.future = trackHalf(view, track, half, +1);
    return lines;
}

void MapLogic::follow(const TrackSlot* current) {
    if (!current || !current->valid) return;
    centreLatitude_ = current->subPoint.latitudeRad;
    centreLongitude_ = current->subPoint.longitudeRad;
}

MapInputs mapInputsFrom(std::span<const TrackSlot* const> tracked, int current, const Prefs& prefs,
                        const GeoPoint& observer, MapZoom zoom, int32_t loadedImageWidth) {
    MapInputs in;
    in.tracked = tracked;
    in.current = current;
    in.observerLatitude = observer.latitudeRad;
    in.observerLongitude = observer.longitudeRad;
    in.zoom = zoom;
    in.imageWidth = loadedImageWidth > 0 ? loadedImageWidth : kMapImageWidths[mapImageIndex(zoom)];
    in.infoMode = prefs.mapInfo();
    in.footprint = prefs.mapFootprint != 0;
    in.orbitCurrentOnly = prefs.mapOrbitCurrentOnly != 0;
    return in;
}

MapScene MapLogic::scene(const MapInputs& in) {
    view_.imageWidth = in.imageWidth;
    view_.width = kMapViewWidth;
    view_.height = kMapViewHeight;
    MapScene scene;
    scene.zoom = in.zoom;
    scene.window = mapWindow(view_, centreLatitude_, centreLongitude_);
    if (onTheGlobe(in.observerLatitude, in.observerLongitude))
        scene.observer = place(view_, {in.observerLongitude, in.observerLatitude}, view_.width / 2, Placement::nearest);

    const int count = static_cast<int>(in.tracked.size());
    const TrackSlot* current = in.current >= 0 && in.current < count ? in.tracked[in.current] : nullptr;
    if (in.footprint && current && current->footprintCount == kFootprintPoints)
        scene.footprint = footprintSegments(view_, current->footprint, placeSubPoint(view_, current->subPoint).x);

    if (!in.orbitCurrentOnly)
        for (int i = 0; i < count; ++i)
            if (i != in.current)
                scene.tracks.push_back(
                    groundTrackLines(view_, in.tracked[i]->groundTrack, kOtherPastColour, kOtherFutureColour));
    if (current)
        scene.tracks.push_back(groundTrackLines(view_, current->groundTrack, kCurrentPastColour, kCurrentFutureColour));

    auto addSatellite = [&](const TrackSlot& slot, bool isCurrent) {
        if (!slot.valid) return;
        const int frame = satSymbolCode(slot.sunlit, isCurrent ? 1 : 0);
        scene.satellites.push_back({placeSubPoint(view_, slot.subPoint), frame});
    };
    for (int i = 0; i < count; ++i)
        if (i != in.current) addSatellite(*in.tracked[i], false);
    if (current) addSatellite(*current, true);

    if (current && current->valid) scene.panel = mapPanelTexts(*current, in.infoMode);
    return scene;
}

int MapLogic::pickSlot(std::span<const TrackSlot* const> tracked, int x, int y) const {
    if (!kMapRect.contains(x, y)) return -1;
    const int tapX = x - kMapRect.left, tapY = y - kMapRect.top;
    // Each satellite is measured on the copy of the map nearest to the tap.
    return nearestSlot(tracked, tapX, tapY, kTapPickDistance, [this, tapX](const TrackSlot& slot) {
        return place(view_, {slot.subPoint.longitudeRad, slot.subPoint.latitudeRad}, tapX, Placement::nearest);
    });
}

}  // namespace orbilo
