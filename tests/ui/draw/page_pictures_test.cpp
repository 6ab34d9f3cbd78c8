// The program's own pictures: sizes, what the map shows where, and the
// sprite strips with their masks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ui/draw/dib_image.h"
#include "ui/draw/display_image.h"
#include "ui/draw/sprite.h"

namespace orbilo {
namespace {

// ORBILO_TEST_DATA_DIR has to be a string literal, since it is joined to the next literal at
// compile time. The pictures are looked up in the assets folder two levels above it.
std::string asset(const std::string& name) { return std::string(ORBILO_TEST_DATA_DIR "/../../assets/") + name; }

// Pixel of a latitude and longitude in degrees: longitude 0 at column W/2,
// the equator at row W/4.
uint32_t mapColour(const DibImage& map, double lat, double lon) {
    // Both axes are scaled by the width, because 360 degrees span it and the height is half of it.
    // On the 400-pixel map, latitude 23 and longitude 15 give column 195 / 360 * 400 = 216 and row
    // 67 / 360 * 400 = 74, both cut to integers. Longitude 180 or latitude -90 would land one past
    // the last column or row, so the sample points stay short of them.
    const int w = map.width();
    return map.pixelRgb(static_cast<int>((lon + 180) / 360 * w), static_cast<int>((90 - lat) / 360 * w));
}

TEST(Assets, WorldMapsAreEquirectangularWithLandAndSeaInPlace) {
    // Points far from any coast, as (latitude, longitude).
    const double land[][2] = {{23, 15},   {-25, 134}, {60, 100}, {40, -100}, {-10, -55},
                              {75, -40},  {-80, 0},   {-85, 179}, {-85, -179}, {66, 175}};
    const double sea[][2] = {{0, -150}, {0, 0}, {-40, 80}, {30, -40}, {89, 0}, {-60, -140}, {40, 165}, {42, 50}};
    for (const auto& [name, width] : {std::pair{"map400.bmp", 400}, std::pair{"map1000.bmp", 1000}}) {
        SCOPED_TRACE(name);
        DibImage map;
        ASSERT_TRUE(map.loadBmp(asset(name)));
        EXPECT_EQ(map.width(), width);
        EXPECT_EQ(map.height(), width / 2);
        EXPECT_EQ(map.header().bitCount, 8);
        // The first point of each list sets the reference colour, so the map may be recoloured
        // freely as long as all land points share one colour and all sea points another.
        const uint32_t landColour = mapColour(map, land[0][0], land[0][1]);
        const uint32_t seaColour = mapColour(map, sea[0][0], sea[0][1]);
        // Without this check a map of one single colour would pass both loops below.
        EXPECT_NE(landColour, seaColour);
        for (const auto& p : land) EXPECT_EQ(mapColour(map, p[0], p[1]), landColour) << p[0] << "," << p[1];
        for (const auto& p : sea) EXPECT_EQ(mapColour(map, p[0], p[1]), seaColour) << p[0] << "," << p[1];
    }
}

TEST(Assets, SpritesHaveMatchingMasksAndDistinctFrames) {
    for (const auto& [name, frames] : {std::pair{"sprsat", 4}, std::pair{"spreye", 1}}) {
        SCOPED_TRACE(name);
        DibImage picture, mask;
        ASSERT_TRUE(picture.loadBmp(asset(std::string(name) + ".bmp")));
        ASSERT_TRUE(mask.loadBmp(asset(std::string(name) + "_msk.bmp")));
        EXPECT_EQ(mask.width(), picture.width());
        EXPECT_EQ(mask.height(), picture.height());
        // Frames lie side by side with equal widths, so a remainder here would shift the later
        // frames against their mask.
        EXPECT_EQ(picture.width() % frames, 0);

        Sprite sprite;
        ASSERT_TRUE(sprite.load(asset(std::string(name) + ".bmp"), asset(std::string(name) + "_msk.bmp"), frames));
        EXPECT_GE(sprite.frameWidth(), 8);
        EXPECT_LE(sprite.frameWidth(), 16);
        // Each frame is opaque in its middle and transparent in its corners.
        for (int f = 0; f < frames; ++f) {
            const int left = f * sprite.frameWidth();
            // A set mask bit means transparent, so the middle of the frame must read false and its
            // top left corner true.
            EXPECT_FALSE(maskBit(sprite.mask(), left + sprite.frameWidth() / 2, sprite.height() / 2)) << f;
            EXPECT_TRUE(maskBit(sprite.mask(), left, 0)) << f;
        }
        // Compares each pair of frames once: six pairs for the strip of four, none for the single
        // frame.
        for (int a = 0; a < frames; ++a)
            for (int b = a + 1; b < frames; ++b) {
                const int w = sprite.frameWidth();
                EXPECT_NE(sprite.image().image().copy(a * w, 0, w, sprite.height()),
                          sprite.image().image().copy(b * w, 0, w, sprite.height()))
                    << a << " and " << b;
            }
    }
}

// The build puts every picture beside the program, whose folder is its data
// folder.
TEST(Assets, LieBesideTheProgram) {
    const char* bin = std::getenv("ORBILO_BIN_DIR");
    if (!bin) GTEST_SKIP() << "ORBILO_BIN_DIR is set when the tests run under ctest";
    for (const char* name : {"map400.bmp", "map1000.bmp", "sprsat.bmp", "sprsat_msk.bmp", "spreye.bmp", "spreye_msk.bmp"}) {
        const std::filesystem::path installed = std::filesystem::path(bin) / name;
        // This must be an ASSERT, because file_size throws for a missing file.
        ASSERT_TRUE(std::filesystem::exists(installed)) << installed;
        // Sizes alone are compared, so a stale copy of equal length would pass.
        EXPECT_EQ(std::filesystem::file_size(installed), std::filesystem::file_size(asset(name))) << name;
    }
}

}  // namespace
}  // namespace orbilo
