/*
 * Checks the geometry of a flat world map: fitting a 2:1 globe into a view, zooming, panning,
 * turning places into pixels and back, and picking the place nearest a pointer. Angles are in
 * radians and positions in view pixels, with y growing downwards; the device pixel ratio only
 * affects the device size. Many tests repeat their checks over kSizes with a new view for each
 * size. The globe repeats sideways without end but stops at the poles, so latitude can move only
 * once zooming has made the globe taller than the view.
 */
#include "tracking/world_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace orbilo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

struct Size {
    double width, height, ratio;
};
// Exactly 2:1, wider and narrower than 2:1, portrait, tiny, and high density.
const Size kSizes[] = {{720, 360, 1}, {1920, 1080, 1}, {2560, 1080, 1}, {400, 800, 1},
                       {3, 2, 1},     {1280, 800, 2},  {1536, 864, 1.25}};

WorldView viewOf(const Size& s) {
    WorldView view;
    view.resize(s.width, s.height, s.ratio);
    return view;
}

std::string nameOf(const Size& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + "@" + std::to_string(s.ratio);
}

// The tighter side decides the size: 1920x1080 holds a globe of 1920x960 with 60 px free above and
// below, while 2560x1080 holds one of 2160x1080 with 200 px free left and right.
TEST(WorldView, FitsTheWholeGlobeAtTwoToOne) {
    for (const Size& s : kSizes) {
        const WorldView view = viewOf(s);
        SCOPED_TRACE(nameOf(s));
        EXPECT_DOUBLE_EQ(view.worldWidth(), 2.0 * view.worldHeight());
        EXPECT_LE(view.worldWidth(), s.width + 1e-9);
        EXPECT_LE(view.worldHeight(), s.height + 1e-9);
        // It touches the view on one side.
        EXPECT_TRUE(std::fabs(view.worldWidth() - s.width) < 1e-9 || std::fabs(view.worldHeight() - s.height) < 1e-9);
        EXPECT_EQ(view.deviceWidth(), static_cast<int>(std::ceil(s.width * s.ratio)));
        EXPECT_EQ(view.deviceHeight(), static_cast<int>(std::ceil(s.height * s.ratio)));
        // The poles lie on the globe's top and bottom edges, centred.
        EXPECT_NEAR(view.yOf(kPi / 2), (s.height - view.worldHeight()) / 2, 1e-9);
        EXPECT_NEAR(view.yOf(-kPi / 2), (s.height + view.worldHeight()) / 2, 1e-9);
    }
}

TEST(WorldView, ProjectsNorthUpEastRightAndBack) {
    for (const Size& s : kSizes) {
        WorldView view = viewOf(s);
        view.zoomAbout({s.width / 2, s.height / 2}, 6.0);  // taller than the view at every size
        // The 400x800 view is the tight case: its globe is 1200 px high at zoom 6, and half the
        // view covers 60° of latitude, so the centre can go up to 30° and 20° is not held back.
        view.centreOn(20 * kDeg, 100 * kDeg);
        SCOPED_TRACE(nameOf(s));
        const ViewPoint centre = view.project(20 * kDeg, 100 * kDeg);
        EXPECT_NEAR(centre.x, s.width / 2, 1e-9);
        EXPECT_NEAR(centre.y, s.height / 2, 1e-9);
        const ViewPoint northEast = view.project(21 * kDeg, 101 * kDeg);
        // One degree is the same number of pixels east as north; the vertical difference is taken
        // the other way round because y grows downwards.
        EXPECT_NEAR(northEast.x - centre.x, view.pixelsPerRadian() * kDeg, 1e-9);
        EXPECT_NEAR(centre.y - northEast.y, view.pixelsPerRadian() * kDeg, 1e-9);

        for (const GeoPoint place : {GeoPoint{19.5 * kDeg, 100.2 * kDeg}, GeoPoint{20.1 * kDeg, 99.0 * kDeg}}) {
            const auto back = view.placeAt(view.project(place.latitudeRad, place.longitudeRad));
            ASSERT_TRUE(back.has_value());
            EXPECT_NEAR(back->latitudeRad, place.latitudeRad, 1e-12);
            EXPECT_NEAR(back->longitudeRad, place.longitudeRad, 1e-12);
        }
    }
}

TEST(WorldView, WrapsAtTheDateLine) {
    for (const Size& s : kSizes) {
        WorldView view = viewOf(s);
        view.centreOn(0.0, kPi);  // the date line in the middle
        SCOPED_TRACE(nameOf(s));
        EXPECT_DOUBLE_EQ(view.centreLongitude(), -kPi);
        const double step = view.pixelsPerRadian() * kDeg;
        // 179°E and 179°W are 358° apart as numbers but must land one degree either side of the
        // middle, so project has to choose the copy nearest the centre.
        EXPECT_NEAR(view.project(0, 179 * kDeg).x, s.width / 2 - step, 1e-9);
        EXPECT_NEAR(view.project(0, -179 * kDeg).x, s.width / 2 + step, 1e-9);
        // Longitudes given past ±π, or as 0..2π, land on the same column.
        EXPECT_NEAR(view.project(0, 181 * kDeg).x, view.project(0, -179 * kDeg).x, 1e-9);
        EXPECT_NEAR(view.project(0, 359 * kDeg).x, view.project(0, -1 * kDeg).x, 1e-9);

        const auto west = view.placeAt({s.width / 2 + step, s.height / 2});
        ASSERT_TRUE(west.has_value());
        EXPECT_NEAR(west->longitudeRad, -179 * kDeg, 1e-9);

        // Every column of the view is covered by a copy of the globe.
        const CopyRange copies = view.copiesOf(-kPi, kPi);
        // Copy n lies n globe widths to the right. The first must start at or before the left edge
        // and the last end at or past the right edge, or a blank strip would show.
        EXPECT_LE(view.xOf(-kPi) + copies.first * view.worldWidth(), 0.0 + 1e-9);
        EXPECT_GE(view.xOf(kPi) + copies.last * view.worldWidth(), s.width - 1e-9);
    }
}

TEST(WorldView, AViewWiderThanTheGlobeShowsALongitudeTwice) {
    WorldView view = viewOf({2560, 1080, 1});  // the globe is 2160 wide
    const CopyRange copies = view.copiesOf(-kPi, kPi);
    EXPECT_EQ(copies.first, -1);
    EXPECT_EQ(copies.last, 1);
    // 170°E at the right edge, and its copy one globe to the left of it.
    const double x = view.project(0, 170 * kDeg).x;
    // The globe spans x = 200 to 2360 at 6 px a degree, so 170°E is at 2300 and its copy at 140,
    // still inside the view.
    EXPECT_GT(x - view.worldWidth(), 0.0);
    EXPECT_NEAR(view.projectNear(0, 170 * kDeg, 0.0).x, x - view.worldWidth(), 1e-9);
    // 160°E to 180° covers 2240 to 2360, and again 80 to 200 one globe to the left, hence two
    // copies.
    EXPECT_EQ(view.copiesOf(160 * kDeg, 180 * kDeg).last - view.copiesOf(160 * kDeg, 180 * kDeg).first, 1);
}

TEST(WorldView, ZoomKeepsThePlaceUnderThePointer) {
    struct Case {
        ViewPoint pointer;
        double factor;
    };
    for (const Size& s : kSizes) {
        for (const Case& c : {Case{{0.3, 0.5}, 2.0}, Case{{0.9, 0.4}, 8.0}, Case{{0.5, 0.5}, 1.5}}) {
            WorldView view = viewOf(s);
            // At zoom 4 the globe is at least as tall as each view (exactly 800 px in 400x800), so
            // each pointer is on a place and the pole limit does not shift the picture.
            view.zoomAbout({s.width / 2, s.height / 2}, 4.0);
            const ViewPoint p{c.pointer.x * s.width, c.pointer.y * s.height};
            const auto before = view.placeAt(p);
            view.zoomAbout(p, c.factor);
            const auto after = view.placeAt(p);
            SCOPED_TRACE(nameOf(s));
            ASSERT_TRUE(before && after);
            EXPECT_NEAR(after->longitudeRad, before->longitudeRad, 1e-9);
            EXPECT_NEAR(after->latitudeRad, before->latitudeRad, 1e-9);
            // Factors multiply, and the largest case reaches 4 × 8 = 32, so this test also needs
            // kMaxZoom to be at least 32.
            EXPECT_DOUBLE_EQ(view.zoom(), 4.0 * c.factor);
        }
    }
}

TEST(WorldView, ZoomStaysBetweenTheWholeGlobeAndItsLimit) {
    WorldView view = viewOf({1280, 800, 2});
    view.zoomAbout({100, 100}, 0.25);
    EXPECT_EQ(view.zoom(), 1.0);
    EXPECT_EQ(view.centreLatitude(), 0.0);  // the whole globe, centred
    view.zoomAbout({100, 100}, 1e6);
    EXPECT_EQ(view.zoom(), WorldView::kMaxZoom);
    // A factor that is zero, negative or not finite must leave the zoom as it was.
    for (double bad : {0.0, -2.0, double(NAN), double(INFINITY)}) {
        view.zoomAbout({100, 100}, bad);
        EXPECT_EQ(view.zoom(), WorldView::kMaxZoom) << bad;
    }
}

TEST(WorldView, PanMovesThePictureWithTheDragAndStopsAtThePoles) {
    for (const Size& s : kSizes) {
        // The 3x2 view is left out: at zoom 6 its globe is 9 px high, which leaves 3.5 px of
        // travel, and the 7 px drag below would be stopped at a pole.
        if (s.width < 100) continue;
        WorldView view = viewOf(s);
        SCOPED_TRACE(nameOf(s));
        // At the fitted size the globe cannot move up or down.
        view.panBy(0, 500);
        EXPECT_EQ(view.centreLatitude(), 0.0);

        view.zoomAbout({s.width / 2, s.height / 2}, 6.0);
        const ViewPoint p{s.width / 4, s.height / 3};
        const auto under = view.placeAt(p);
        view.panBy(10, -7);
        const auto moved = view.placeAt({p.x + 10, p.y - 7});
        ASSERT_TRUE(under && moved);
        EXPECT_NEAR(moved->longitudeRad, under->longitudeRad, 1e-9);
        EXPECT_NEAR(moved->latitudeRad, under->latitudeRad, 1e-9);

        // Dragged far down: the north pole stops at the top edge.
        view.panBy(0, 1e7);
        EXPECT_NEAR(view.yOf(kPi / 2), 0.0, 1e-6);
        view.panBy(0, -1e7);
        EXPECT_NEAR(view.yOf(-kPi / 2), s.height, 1e-6);
        // Sideways there is no end: a whole globe's drag comes back round.
        const double longitude = view.centreLongitude();
        view.panBy(view.worldWidth() * 3, 0);
        // The difference is wrapped because two nearly equal longitudes either side of ±π would
        // otherwise differ by almost 2π.
        EXPECT_NEAR(wrapLongitude(view.centreLongitude() - longitude), 0.0, 1e-9);
    }
}

TEST(WorldView, FollowingHoldsTheViewOffThePoles) {
    WorldView view = viewOf({1920, 1080, 1});
    view.zoomAbout({960, 540}, 2.0);
    view.centreOn(10 * kDeg, 200 * kDeg);
    EXPECT_NEAR(view.centreLatitude(), 10 * kDeg, 1e-12);
    EXPECT_NEAR(view.centreLongitude(), -160 * kDeg, 1e-12);
    // The globe is 1920 px high here and half the view covers 50.625°, so the centre stops at
    // 39.375° however far north the satellite is.
    view.centreOn(89 * kDeg, 0);  // a polar satellite: the view stops at the pole
    EXPECT_NEAR(view.yOf(kPi / 2), 0.0, 1e-9);
    // A latitude that is not a number leaves the view at the pole limit set just before.
    view.centreOn(NAN, 0);
    EXPECT_NEAR(view.yOf(kPi / 2), 0.0, 1e-9);
}

TEST(WorldView, PlacesBeyondThePolesAreNone) {
    const WorldView view = viewOf({1920, 1080, 1});  // letterboxed: 60 px above and below
    EXPECT_FALSE(view.placeAt({960, 30}).has_value());
    EXPECT_FALSE(view.placeAt({960, 1050}).has_value());
    EXPECT_TRUE(view.placeAt({960, 61}).has_value());
}

TEST(WorldView, PicksTheNearestPlaceWithinTheRadius) {
    for (const Size& s : kSizes) {
        if (s.width < 100) continue;
        WorldView view = viewOf(s);
        view.centreOn(0, 175 * kDeg);
        SCOPED_TRACE(nameOf(s));
        // Places 1 and 2 share a spot and differ only in altitude, which sets up a tie.
        const std::vector<GeoPoint> places = {
            {0, 170 * kDeg, 400}, {0, -178 * kDeg, 400}, {0, -178 * kDeg, 800}, {30 * kDeg, 175 * kDeg, 400}};
        const double step = view.pixelsPerRadian() * kDeg;
        // Across the date line, on either copy of the place.
        const ViewPoint atDateLine = view.project(0, -178 * kDeg);
        EXPECT_GT(atDateLine.x, s.width / 2);
        EXPECT_EQ(view.pick(places, {atDateLine.x + 2, atDateLine.y - 1}, 6), 1);  // the lower of two equal
        // The pointer is a whole globe width to the left, so the distance must be measured to the
        // nearest copy and not to the one project returns.
        EXPECT_EQ(view.pick(places, {atDateLine.x - view.worldWidth(), atDateLine.y}, 6), 1);
        // The nearer one wins, and nothing farther than the radius.
        const ViewPoint first = view.project(0, 170 * kDeg);
        // A radius of 100 px takes in place 1 as well at each of these sizes, so the distance
        // decides and not merely being in reach.
        EXPECT_EQ(view.pick(places, {first.x + 0.4 * step, first.y}, 100), 0);
        EXPECT_EQ(view.pick(places, {first.x, first.y + 7}, 6), -1);
        EXPECT_EQ(view.pick({}, first, 6), -1);
    }
}

TEST(WorldView, OddSizesAndRatiosFallBackToSaneValues) {
    WorldView view;
    // Zero, NaN and negative input each fall back to 1, which keeps the scale above zero for the
    // divisions that turn pixels into angles.
    view.resize(0, NAN, -1);
    EXPECT_EQ(view.width(), 1.0);
    EXPECT_EQ(view.height(), 1.0);
    EXPECT_EQ(view.devicePixelRatio(), 1.0);
    EXPECT_EQ(view.deviceWidth(), 1);
    // One bad component must not turn the centre into NaN, which every later projection would
    // inherit.
    view.panBy(NAN, 3);
    EXPECT_EQ(view.centreLongitude(), 0.0);
}

}  // namespace
}  // namespace orbilo
