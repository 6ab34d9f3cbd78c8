#pragma once
// The equirectangular world map: an image W pixels wide covering 360° of
// longitude, longitude 0 at column W/2, the equator at row W/4, north up.
// A view is a w × h window of it around (viewLatitude, viewLongitude).
#include <cstdint>

namespace orbilo {

struct MapView {
    int32_t imageWidth = 400;  // W
    int32_t width = 206;       // w
    int32_t height = 198;      // h
    double viewLatitude = 0.0;
    double viewLongitude = 0.0;

    double pixelsPerRadian() const { return imageWidth * 0.15915494327375637; }
    double radiansPerPixel() const { return 1.0 / pixelsPerRadian(); }
};

// The map repeats every W pixels; the placement picks the copy of a column
// relative to a reference column.
enum class Placement : int32_t {
    west = -1,    // the largest column at or left of the reference
    nearest = 0,  // within W/2 of the reference; of two at exactly W/2, the left one
    east = 1,     // the smallest column at or right of the reference
};

struct MapPixel {
    int32_t column = 0;
    int32_t row = 0;
};

// View coordinates of a point (radians, finite).
MapPixel projectToMap(const MapView& view, double latitude, double longitude, int32_t referenceColumn,
                      Placement placement);

// The block of the image a view shows: w × h pixels from (sourceX, sourceY).
// Its first firstWidth columns come from sourceX onward; when the block runs
// past the right edge of the image (firstWidth < w) the rest come from column
// 0 onward, so the map wraps round at the date line.
struct MapWindow {
    int32_t sourceX = 0;
    int32_t sourceY = 0;
    int32_t firstWidth = 0;
};

// Sets the view's centre for the point the map follows (the latitude held so
// that the view never reaches past a pole) and returns the block it shows.
MapWindow mapWindow(MapView& view, double centreLatitude, double centreLongitude);

}  // namespace orbilo
