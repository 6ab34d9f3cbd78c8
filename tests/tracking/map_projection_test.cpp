/*
 * Checks where projectToMap() puts a place on the screen and which block of the world image
 * mapWindow() selects. The image repeats every image width, so a place has many possible columns,
 * and the reference column and Placement choose one. mapWindow() also writes the centre it settled
 * on back into the view, latitude held off the poles, which is why the tests read the view after
 * the call.
 */
#include "tracking/map_projection.h"

#include <gtest/gtest.h>

#include "engine/constants.h"

namespace orbilo {
namespace {

// A world image 400 pixels wide seen through a 206 by 198 view, so the middle pixel is column 103,
// row 99.
MapView smallMap() { return MapView{400, 206, 198, 0.0, 0.0}; }

TEST(ProjectToMap, CentreOfTheViewIsItsMiddlePixel) {
    MapView view = smallMap();
    view.viewLatitude = 0.3;
    view.viewLongitude = 2.0;
    const MapPixel px = projectToMap(view, 0.3, 2.0, 103, Placement::nearest);
    EXPECT_EQ(px.column, 103);
    EXPECT_EQ(px.row, 99);
}

TEST(ProjectToMap, NorthIsUpAndEastIsRight) {
    const MapView view = smallMap();
    const double p = view.pixelsPerRadian();  // about 63.66
    const MapPixel px = projectToMap(view, 0.5, 1.0, 103, Placement::nearest);
    // 0.5 × 63.66 = 31.8 is cut to 31, giving row 68; one radian east is cut to 63, giving column
    // 166.
    EXPECT_EQ(px.row, 99 - static_cast<int>(0.5 * p));
    EXPECT_EQ(px.column, 103 + static_cast<int>(1.0 * p));
    // Truncation toward zero on both sides of the centre.
    EXPECT_EQ(projectToMap(view, -0.5, 0.0, 103, Placement::nearest).row, 99 + static_cast<int>(0.5 * p));
}

// Longitude 3.0 and 3.0 + 2π are the same place; the placement picks the copy.
TEST(ProjectToMap, PlacementPicksTheCopyAgainstTheReference) {
    const MapView view = smallMap();
    const int base = projectToMap(view, 0.0, 3.0, 0, Placement::west).column;
    struct Case {
        Placement placement;
        int reference;
        int expected;
    };
    // Copies lie 400 columns apart. West takes the last copy at or left of the reference, so base
    // + 1000 yields base + 800, as base + 1200 would be past it; east mirrors this.
    const Case cases[] = {
        {Placement::west, base, base},          {Placement::west, base - 1, base - 400},
        {Placement::west, base + 1000, base + 800}, {Placement::east, base, base},
        {Placement::east, base + 1, base + 400},  {Placement::east, base - 1000, base - 800},
        {Placement::nearest, base + 199, base},   {Placement::nearest, base + 201, base + 400},
        {Placement::nearest, base - 199, base},   {Placement::nearest, base - 201, base - 400},
        // Exactly half the map away on either side: the left copy.
        {Placement::nearest, base + 200, base},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(projectToMap(view, 0.0, 3.0, c.reference, c.placement).column, c.expected)
            << static_cast<int>(c.placement) << " ref " << c.reference;
    }
}

TEST(ProjectToMap, NearestStaysWithinHalfTheMapOfTheReference) {
    MapView view = smallMap();
    int lowest = 1000, highest = -1000;
    for (double centre = 0.0; centre < kTwoPi; centre += 0.37) {
        view.viewLongitude = centre;
        for (double lon = 0.0; lon < kTwoPi; lon += 0.001) {
            const int column = projectToMap(view, 0.0, lon, 103, Placement::nearest).column;
            lowest = std::min(lowest, column);
            highest = std::max(highest, column);
        }
    }
    // Half the map is 200 columns and a tie goes to the left copy, so columns run from 103 - 200 =
    // -97 to 103 + 199 = 302.
    EXPECT_GE(lowest, -97);
    EXPECT_LE(highest, 302);
    EXPECT_LT(lowest, -90);   // the range is really used
    EXPECT_GT(highest, 295);
}

TEST(MapWindow, SmallMapWithoutWrap) {
    MapView view = smallMap();
    const MapWindow w = mapWindow(view, 0.0, 6.0);
    EXPECT_EQ(w.sourceX, 77);
    // From column 77 the view ends at 77 + 206 = 283, short of 400, so one piece covers its whole
    // width.
    EXPECT_EQ(w.firstWidth, 206);
    EXPECT_DOUBLE_EQ(view.viewLongitude, 6.0);
}

TEST(MapWindow, BlockPastTheRightEdgeWrapsToColumnZero) {
    MapView view = smallMap();
    const MapWindow w = mapWindow(view, 0.0, 3.2);
    EXPECT_EQ(w.sourceX, 299);
    // Only 400 - 299 = 101 columns are left before the image's right edge; the other 105 come from
    // column 0.
    EXPECT_EQ(w.firstWidth, 101);
    EXPECT_EQ(view.width - w.firstWidth, 105);
}

TEST(MapWindow, ViewLatitudeNeverReachesPastAPole) {
    struct Case {
        int imageWidth;
        double limitDegrees;
    };
    for (const Case c : {Case{400, 0.9}, Case{1000, 54.4}}) {
        MapView view{c.imageWidth, 206, 198, 0.0, 0.0};
        // Half the view's height, 99 pixels, must fit between the centre and the pole. At 400
        // pixels each is 0.9°, so 90 - 89.1 leaves 0.9°; at 1000 each is 0.36°, which leaves
        // 54.4°.
        const double limit = kHalfPi - 99 * view.radiansPerPixel();
        EXPECT_NEAR(limit / kDegree, c.limitDegrees, 0.05);
        // 1.4 radians is about 80°, beyond the limit of both image sizes.
        for (const double centre : {1.4, -1.4}) {
            const MapWindow w = mapWindow(view, centre, 1.0);
            EXPECT_DOUBLE_EQ(view.viewLatitude, centre > 0 ? limit : -limit);
            // The block stays inside the image (height W/2).
            EXPECT_GE(w.sourceY, 0) << c.imageWidth;
            EXPECT_LE(w.sourceY + view.height, c.imageWidth / 2) << c.imageWidth;
        }
        const MapWindow equator = mapWindow(view, 0.0, 1.0);
        EXPECT_DOUBLE_EQ(view.viewLatitude, 0.0);
        // The equator is at a quarter of the image's width: 100 - 99 - 1 = 0 for the small image,
        // whose block thus starts at its very top row.
        EXPECT_EQ(equator.sourceY, c.imageWidth / 4 - 99 - 1);
    }
}

}  // namespace
}  // namespace orbilo
