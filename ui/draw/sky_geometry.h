#pragma once
// Geometry of the polar sky plot: the horizon circle of a plot rectangle,
// directions projected onto it, and points along the great circle between
// two directions. No drawing here.
#include "store/prefs.h"
#include "ui/draw/pixel_rect.h"

namespace orbilo {

// How the plot is turned and mirrored: the observer's rotation of the plot
// (radians) and the east-west mirror of the preferences.
struct SkyOrientation {
    double rotation = 0.0;
    bool invertEW = false;
    bool operator==(const SkyOrientation&) const = default;
};

struct SkyDirection {
    double elevation = 0.0;  // radians
    double azimuth = 0.0;    // radians from north through east
    bool operator==(const SkyDirection&) const = default;
};

// The plot's orientation: the page's rotation and the east-west mirror
// preference.
inline SkyOrientation skyOrientationOf(const Prefs& prefs, double skyRotation) {
    return {skyRotation, prefs.skyInvertEW != 0};
}

// The plot's rotation after a quarter turn, as the left and right arrows
// turn it.
double turnedLeft(double rotation);
double turnedRight(double rotation);

// Radius of the horizon circle: 85% of half the shorter side.
int skyRadius(const PixelRect& plot);

// The plot point of a direction. The zenith lies at the centre and the
// horizon on the circle of skyRadius; directions below the horizon land on
// it. The plot turns by the orientation's rotation and, with invertEW, is
// mirrored east-west.
PixelPoint skyProject(const PixelRect& plot, const SkyOrientation& orientation, double elevation, double azimuth);

// The direction a fraction f of the way from `from` to `to` along the great
// circle through both. Equal or opposite directions have no single great
// circle; they give `from` below the halfway fraction and `to` from it on.
SkyDirection greatCirclePoint(const SkyDirection& from, const SkyDirection& to, double f);

}  // namespace orbilo
