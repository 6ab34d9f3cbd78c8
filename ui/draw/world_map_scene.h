#pragma once
// What one redraw of the whole-globe map shows, as plain values: the view,
// day and night from the Sun's place, the Moon, the observer, footprints,
// ground tracks, the selected satellites with their names and, when asked,
// every satellite of the database as a point. Places are geographic; the
// drawing projects them through the view. No toolkit types here.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/observer_frame.h"
#include "tracking/catalogue_positions.h"
#include "tracking/map_point.h"
#include "tracking/orbit_class.h"
#include "tracking/world_view.h"
#include "ui/draw/map_scene.h"
#include "ui/draw/palette.h"

namespace orbilo {

// The colours of the map itself are those of the classic map page in both
// palettes; only the margin beyond the poles follows the window's palette.
struct WorldMapColours {
    Rgb margin;
    Rgb ocean{0, 44, 135};
    Rgb land{192, 135, 86};
    Rgb coast{255, 192, 135};
    Rgb grid{78, 108, 170};
    bool operator==(const WorldMapColours&) const = default;
};

inline WorldMapColours worldMapColours(bool darkPalette) {
    WorldMapColours c;
    c.margin = darkPalette ? Rgb{30, 32, 36} : Rgb{232, 234, 238};
    return c;
}

// The whole database: one colour per orbit class, from a palette that people
// with any common colour-vision deficiency tell apart (Okabe and Ito): sky
// blue, bluish green, yellow, reddish purple.
inline constexpr Rgb kOrbitClassColours[kOrbitClassCount] = {
    {86, 180, 233}, {0, 158, 115}, {240, 228, 66}, {204, 121, 167}};

struct WorldMapSatellite {
    GeoPoint subPoint;
    std::string name;  // UTF-8
    bool sunlit = true;
    bool current = false;
};

// A ground track, each half walked outwards from the satellite, longitudes
// running on across the date line.
struct WorldMapTrack {
    std::vector<MapPoint> past;
    std::vector<MapPoint> future;
    Rgb pastColour;
    Rgb futureColour;
};

struct WorldMapFootprint {
    std::vector<MapPoint> outline;  // closed, longitudes running on across the date line
    bool current = false;           // the current satellite's is drawn boldly
};

struct WorldMapScene {
    WorldView view;
    WorldMapColours colours = worldMapColours(false);
    bool grid = true;
    // The point below the Sun: the map is shaded a step darker where the Sun
    // is below the horizon and again at each twilight's lower limit
    // (kTwilightElevations). Without it the map is all day.
    std::optional<GeoPoint> subsolar;
    std::optional<GeoPoint> sublunar;
    std::optional<GeoPoint> observer;
    std::vector<WorldMapFootprint> footprints;  // in drawing order, the current one last
    std::vector<WorldMapTrack> tracks;          // in drawing order, the current one last
    std::vector<WorldMapSatellite> satellites;  // in drawing order, the current one last
    // Every satellite of the database as a point; it must outlive the drawing.
    std::span<const CataloguePosition> catalogue;
};

}  // namespace orbilo
