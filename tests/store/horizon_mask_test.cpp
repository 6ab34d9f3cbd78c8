// The horizon mask: the least elevation between its points, round north,
// and the file that keeps the masks of the locations.
#include "store/horizon_mask.h"

#include <gtest/gtest.h>

#include "engine/constants.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

TEST(HorizonMask, InterpolatesBetweenPointsAndWrapsRoundNorth) {
    // Given out of order, with a repeated azimuth whose later value wins.
    const HorizonMask mask({{90, 10}, {350, 20}, {10, 0}, {90, 30}});
    // Sorted and merged, the points are 10 to 0, 90 to 30 and 350 to 20 degrees.
    ASSERT_EQ(mask.points().size(), 3u);
    // At 220, halfway from 90 to 350, the height is midway between 30 and 20, so 25. Across north
    // the gap from 350 to 10 is 20 degrees wide; 5 lies 15 degrees into it, and three quarters of
    // the way from 20 down to 0 is 5.
    const struct {
        double azimuthDeg, elevationDeg;
    } cases[] = {
        {10, 0}, {50, 15}, {90, 30}, {220, 25}, {350, 20},
        {0, 10},     // halfway between 350 and 10, across north
        {360, 10},   // the same direction a turn on
        {-10, 20},   // a negative azimuth is 350
        {5, 5},
    };
    // Points are given in degrees, while elevationAt takes and returns radians, hence both
    // conversions.
    for (const auto& c : cases)
        EXPECT_NEAR(mask.elevationAt(c.azimuthDeg * kDegree) * kRadian, c.elevationDeg, 1e-4) << c.azimuthDeg;
}

TEST(HorizonMask, NoPointsIsThePlainHorizonAndOnePointIsLevel) {
    EXPECT_EQ(HorizonMask().elevationAt(1.0), 0.0);
    EXPECT_NEAR(HorizonMask({{123, 7}}).elevationAt(0.3) * kRadian, 7, 1e-4);
}

TEST(HorizonMaskFile, TextRoundTripsNamesWithCommasAndQuotes) {
    HorizonMasks masks;
    masks.set("Home, \"garden\"", HorizonMask({{0, 5}, {180, 12.25}}));
    masks.set("Greenwich", HorizonMask({{45.5, 3}}));
    masks.set("Nowhere", HorizonMask());  // an empty mask is no entry
    const std::string text = formatHorizonMasks(masks);
    // Locations come out in name order, not in the order they were set. A name with a comma or
    // quotes is quoted, with its inner quotes doubled. Angles are written with two decimals, so
    // the comparison after parsing holds because no value here needs more.
    EXPECT_EQ(text,
              "location,azimuth_deg,elevation_deg\n"
              "Greenwich,45.50,3.00\n"
              "\"Home, \"\"garden\"\"\",0.00,5.00\n"
              "\"Home, \"\"garden\"\"\",180.00,12.25\n");
    std::string problem;
    EXPECT_EQ(parseHorizonMasks(text, problem).byLocation, masks.byLocation);
    EXPECT_EQ(problem, "");
}

TEST(HorizonMaskFile, BadLinesAreLeftOutAndTheFirstIsNamed) {
    // 360 is refused because 0 already names that direction, and 1e400 is beyond the range of a
    // double. A number must fill its whole field, so 5x fails too.
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"A,10", "line 2: expected location,azimuth_deg,elevation_deg"},
        {",10,5", "line 2: expected location,azimuth_deg,elevation_deg"},
        {"A,360,5", "line 2: the azimuth must be a number from 0 up to 360"},
        {"A,1e400,5", "line 2: the azimuth must be a number from 0 up to 360"},
        {"A,10,5x", "line 2: the elevation must be a number from 0 to 90"},
        {"A,10,-1", "line 2: the elevation must be a number from 0 to 90"},
        {"A,10,5,5,nan", "line 2: expected location,azimuth_deg,elevation_deg"},
        {"A,10,5,0", "line 2: expected location,azimuth_deg,elevation_deg"},
    };
    for (const auto& c : cases) {
        std::string problem;
        // The bad line stands between two good ones, so both points of B survive only if parsing
        // goes on after the error. The blank line at the end is no error, and the text needs no
        // header line.
        const HorizonMasks masks = parseHorizonMasks(std::string("B,0,1\n") + c.line + "\nB,90,2\n\n", problem);
        EXPECT_EQ(problem, c.problem) << c.line;
        EXPECT_EQ(masks.of("B").points().size(), 2u) << c.line;
        EXPECT_TRUE(masks.of("A").empty()) << c.line;
    }
}

TEST(HorizonMaskFile, SavedAndLoadedInTheDataFolder) {
    test::FakeSystemServices services;
    EXPECT_TRUE(loadHorizonMasks().byLocation.empty());  // no file yet
    HorizonMasks masks;
    masks.set("Greenwich", HorizonMask({{0, 5}, {90, 20}}));
    ASSERT_TRUE(saveHorizonMasks(masks));
    EXPECT_EQ(loadHorizonMasks().byLocation, masks.byLocation);
}

}  // namespace
}  // namespace orbilo
