/*
 * Converts between latitude and longitude and view pixels with one scale, pixelsPerRadian, and the
 * centre of the view. xOf and yOf go one way and placeAt the other, while projectNear and copiesOf
 * choose among the sideways copies. Changes of size, zoom or centre end in holdLatitude, because
 * the latitude allowed for the centre depends on the view's height and the scale.
 */
#include "tracking/world_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbilo {

namespace {

constexpr double kPiExact = std::numbers::pi;
constexpr double kTwoPiExact = 2.0 * std::numbers::pi;

double atLeastOnePixel(double v) { return std::isfinite(v) && v >= 1.0 ? v : 1.0; }

}  // namespace

double wrapLongitude(double longitude) {
    // fmod keeps the sign of its first operand, hence the lift of a negative remainder: -4 gives
    // -0.858, then 5.425, and 2.283 after the shift back.
    double a = std::fmod(longitude + kPiExact, kTwoPiExact);
    if (a < 0.0) a += kTwoPiExact;
    a -= kPiExact;
    return a < kPiExact ? a : -kPiExact;  // rounding can land on +π
}

void WorldView::resize(double width, double height, double devicePixelRatio) {
    width_ = atLeastOnePixel(width);
    height_ = atLeastOnePixel(height);
    devicePixelRatio_ = std::isfinite(devicePixelRatio) && devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
    holdLatitude();
}

// The small deduction absorbs rounding in the product: 100 × 1.1 comes out a hair above 110 and
// would otherwise become 111.
int WorldView::deviceWidth() const { return static_cast<int>(std::ceil(width_ * devicePixelRatio_ - 1e-9)); }
int WorldView::deviceHeight() const { return static_cast<int>(std::ceil(height_ * devicePixelRatio_ - 1e-9)); }

// The whole globe just fits: the full width at 2:1, or the full height.
double WorldView::fitPixelsPerRadian() const { return std::min(width_ / kTwoPiExact, height_ / kPiExact); }
double WorldView::pixelsPerRadian() const { return fitPixelsPerRadian() * zoom_; }
double WorldView::worldWidth() const { return kTwoPiExact * pixelsPerRadian(); }
double WorldView::worldHeight() const { return kPiExact * pixelsPerRadian(); }

double WorldView::xOf(double longitude) const {
    return width_ / 2.0 + (longitude - centreLongitude_) * pixelsPerRadian();
}

double WorldView::yOf(double latitude) const { return height_ / 2.0 - (latitude - centreLatitude_) * pixelsPerRadian(); }

ViewPoint WorldView::project(double latitude, double longitude) const {
    return projectNear(latitude, longitude, width_ / 2.0);
}

ViewPoint WorldView::projectNear(double latitude, double longitude, double referenceX) const {
    const double w = worldWidth();
    const double x = xOf(longitude);
    // Moves the point by whole world widths to the copy nearest referenceX: in a 720-pixel world
    // with x 700 and reference 10, round(-0.958) is -1 and the result is -20.
    return {x + std::round((referenceX - x) / w) * w, yOf(latitude)};
}

CopyRange WorldView::copiesOf(double west, double east, double margin) const {
    const double w = worldWidth();
    // Needs west <= east. With world and view both 720 wide, left 700 and right 760 give copies -1
    // to 0: the shape runs off the right edge and comes back in on the left.
    const double left = xOf(west), right = xOf(east);
    // Copy k covers [left + k·w, right + k·w]; it must meet [-margin, width + margin].
    return {static_cast<int>(std::ceil((-margin - right) / w)),
            static_cast<int>(std::floor((width_ + margin - left) / w))};
}

std::optional<GeoPoint> WorldView::placeAt(ViewPoint p) const {
    const double ppr = pixelsPerRadian();
    const double latitude = centreLatitude_ - (p.y - height_ / 2.0) / ppr;
    // Negated so that a NaN latitude is refused too.
    if (!(std::fabs(latitude) <= kPiExact / 2.0)) return std::nullopt;
    return GeoPoint{latitude, wrapLongitude(centreLongitude_ + (p.x - width_ / 2.0) / ppr), 0.0};
}

void WorldView::zoomAbout(ViewPoint p, double factor) {
    if (!std::isfinite(factor) || factor <= 0.0 || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const double before = pixelsPerRadian();
    const double longitude = centreLongitude_ + (p.x - width_ / 2.0) / before;
    const double latitude = centreLatitude_ - (p.y - height_ / 2.0) / before;
    zoom_ = std::clamp(zoom_ * factor, 1.0, kMaxZoom);
    const double after = pixelsPerRadian();
    // Solves for the centre that puts the place found above back under p: on a 720 by 360 view at
    // zoom 1, doubling at 180 pixels right of the centre moves the centre east by π/4.
    centreLongitude_ = wrapLongitude(longitude - (p.x - width_ / 2.0) / after);
    centreLatitude_ = latitude + (p.y - height_ / 2.0) / after;
    holdLatitude();
}

void WorldView::panBy(double dx, double dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    const double ppr = pixelsPerRadian();
    centreLongitude_ = wrapLongitude(centreLongitude_ - dx / ppr);
    centreLatitude_ += dy / ppr;
    holdLatitude();
}

void WorldView::centreOn(double latitude, double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return;
    centreLongitude_ = wrapLongitude(longitude);
    centreLatitude_ = latitude;
    holdLatitude();
}

// With the globe taller than the view, the centre stays far enough from the
// poles that no edge of the view goes past one; otherwise the globe is
// centred vertically.
void WorldView::holdLatitude() {
    // A quarter turn less half the view's height in radians: at 720 by 360 and zoom 2 the centre
    // may go 45° either way, at zoom 1 not at all.
    const double reach = kPiExact / 2.0 - (height_ / 2.0) / pixelsPerRadian();
    if (!std::isfinite(centreLatitude_) || reach <= 0.0) {
        centreLatitude_ = 0.0;
        return;
    }
    centreLatitude_ = std::clamp(centreLatitude_, -reach, reach);
}

int WorldView::pick(std::span<const GeoPoint> places, ViewPoint p, double radius) const {
    int winner = -1;
    double best = radius;
    for (size_t i = 0; i < places.size(); ++i) {
        const ViewPoint q = projectNear(places[i].latitudeRad, places[i].longitudeRad, p.x);
        const double d = std::hypot(q.x - p.x, q.y - p.y);
        // The first hit may lie exactly at radius; a later one has to be strictly nearer.
        if (d <= best && (winner < 0 || d < best)) {
            best = d;
            winner = static_cast<int>(i);
        }
    }
    return winner;
}

}  // namespace orbilo
