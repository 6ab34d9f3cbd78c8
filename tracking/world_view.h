#pragma once
// The whole-globe map view: an equirectangular picture of the Earth, 360° of
// longitude by 180° of latitude with square pixels (so 2:1), fitted into a
// view of any size and then zoomed and panned. Sideways the picture repeats,
// so every longitude has a copy every worldWidth() pixels; up and down the
// view never reaches past a pole once the picture is taller than the view.
//
// Positions are the view's logical pixels: origin top left, x to the right,
// y down. The device pixel ratio only says how many device pixels make one
// logical pixel; the geometry does not change with it.
#include <optional>
#include <span>

#include "engine/observer_frame.h"

namespace orbilo {

struct ViewPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const ViewPoint&) const = default;
};

// The copies k = first..last (x + k·worldWidth) of something that reach into the view.
struct CopyRange {
    int first = 0;
    int last = -1;  // empty when last < first
};

class WorldView {
public:
    static constexpr double kMaxZoom = 64.0;

    // Sizes below one pixel count as one; a ratio that is not positive counts as 1.
    void resize(double width, double height, double devicePixelRatio = 1.0);
    double width() const { return width_; }
    double height() const { return height_; }
    double devicePixelRatio() const { return devicePixelRatio_; }
    // The picture's size in device pixels.
    int deviceWidth() const;
    int deviceHeight() const;

    // 1 shows the whole globe fitted into the view; more enlarges it.
    double zoom() const { return zoom_; }
    double centreLatitude() const { return centreLatitude_; }    // radians
    double centreLongitude() const { return centreLongitude_; }  // radians, [-π, π)
    double pixelsPerRadian() const;
    double worldWidth() const;   // one copy of the globe, 360°
    double worldHeight() const;  // 180°

    // The column of a longitude taken as it is (an unwrapped ring may run past
    // ±π), in copy 0, and the row of a latitude.
    double xOf(double longitude) const;
    double yOf(double latitude) const;
    // The copy of a place nearest to the view's centre, or to a reference column.
    ViewPoint project(double latitude, double longitude) const;
    ViewPoint projectNear(double latitude, double longitude, double referenceX) const;
    // The copies of the longitudes west..east (taken as they are, xOf) that
    // reach into the view widened by margin pixels on either side.
    CopyRange copiesOf(double west, double east, double margin = 0.0) const;

    // The place under a view point, longitude in [-π, π); none above the
    // north pole or below the south pole.
    std::optional<GeoPoint> placeAt(ViewPoint p) const;

    // Enlarges by factor (zoom clamped to 1..kMaxZoom) keeping the place
    // under p where it is, as far as the poles allow.
    void zoomAbout(ViewPoint p, double factor);
    // Moves the picture with a drag of (dx, dy) pixels.
    void panBy(double dx, double dy);
    // Centres the view on a place (the latitude held off the poles), as when
    // following a satellite.
    void centreOn(double latitude, double longitude);

    // The place nearest to p within radius pixels, each taken at its copy
    // nearest to p; the lower index wins a tie. -1 when none is that near.
    int pick(std::span<const GeoPoint> places, ViewPoint p, double radius) const;

private:
    double fitPixelsPerRadian() const;
    void holdLatitude();

    double width_ = 720.0;
    double height_ = 360.0;
    double devicePixelRatio_ = 1.0;
    double zoom_ = 1.0;
    double centreLatitude_ = 0.0;
    double centreLongitude_ = 0.0;
};

// A longitude reduced to [-π, π).
double wrapLongitude(double longitude);

}  // namespace orbilo
