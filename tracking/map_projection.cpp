/*
 * Turns latitude and longitude into view pixels and picks the block of the world image a view
 * shows. Columns repeat every imageWidth pixels, so both paths wrap them with the floor helpers.
 * mapWindow() stores the centre that projectToMap() reads, so it goes first whenever the followed
 * point moves.
 */
#include "tracking/map_projection.h"

#include <algorithm>
#include <cmath>

#include "engine/constants.h"

namespace orbilo {

namespace {

// Floor division for a positive divisor.
int32_t floorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Stays in 0..b-1 for a negative a, where % would go below zero: floorMod(-3, 400) is 397.
int32_t floorMod(int32_t a, int32_t b) { return a - b * floorDiv(a, b); }

// Largest column ≤ reference on the same place of the repeating map.
int32_t westOf(int32_t column, int32_t reference, int32_t period) {
    return column + period * floorDiv(reference - column, period);
}

// Smallest column ≥ reference on the same place of the repeating map.
int32_t eastOf(int32_t column, int32_t reference, int32_t period) {
    return column - period * floorDiv(column - reference, period);
}

}  // namespace

MapPixel projectToMap(const MapView& view, double latitude, double longitude, int32_t referenceColumn,
                      Placement placement) {
    const double p = view.pixelsPerRadian();
    const int32_t period = view.imageWidth;
    MapPixel out;
    out.row = view.height / 2 - static_cast<int32_t>(std::trunc((latitude - view.viewLatitude) * p));
    const int32_t column = static_cast<int32_t>(std::trunc((longitude - view.viewLongitude) * p)) + view.width / 2;
    switch (placement) {
        case Placement::west: out.column = westOf(column, referenceColumn, period); break;
        case Placement::east: out.column = eastOf(column, referenceColumn, period); break;
        case Placement::nearest:
            out.column = westOf(column, referenceColumn, period);
            // westOf() leaves a gap of 0 to period - 1; past half, the next copy is nearer: of
            // 400, a gap of 250 becomes 150 to the right.
            if (referenceColumn - out.column > period / 2) out.column += period;
            break;
    }
    return out;
}

MapWindow mapWindow(MapView& view, double centreLatitude, double centreLongitude) {
    const double p = view.pixelsPerRadian();
    const int32_t imageWidth = view.imageWidth;
    // With 198 rows of a 400-pixel image this leaves 0.9 degrees either side of the equator. It
    // must not be negative, as std::clamp needs ordered bounds.
    const double latitudeLimit = kHalfPi - (view.height / 2) * view.radiansPerPixel();
    view.viewLatitude = std::clamp(centreLatitude, -latitudeLimit, latitudeLimit);
    view.viewLongitude = centreLongitude;

    MapWindow window;
    const int32_t centreColumn = static_cast<int32_t>(std::trunc(centreLongitude * p + imageWidth / 2));
    window.sourceX = floorMod(centreColumn, imageWidth) - view.width / 2 - 1;
    if (window.sourceX < 0) window.sourceX += imageWidth;
    window.sourceY = imageWidth / 4 - static_cast<int32_t>(std::trunc(view.viewLatitude * p)) - view.height / 2 - 1;
    // At longitude 2.0 with a 400-pixel image and a 206-pixel view, sourceX is 223: 177 columns
    // come from there and 29 from column 0.
    window.firstWidth = std::min(view.width, imageWidth - window.sourceX);
    return window;
}

}  // namespace orbilo
