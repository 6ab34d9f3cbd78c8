/*
 * Checks the 256-colour standard palette at chosen indexes, and the palette that imagePalette
 * gives for an image with or without a colour table. The second test compares its results with
 * entries of the standard palette, whose values the first one pins down.
 */
#include "ui/draw/palette.h"

#include <gtest/gtest.h>

namespace orbilo {
namespace {

TEST(StandardPalette, HoldsFixedColoursCubeAndGreyRamp) {
    const Palette& p = standardPalette();
    ASSERT_EQ(p.size(), 256u);
    const struct {
        int index;
        PaletteColour colour;
    } entries[] = {
        {0, {0, 0, 0}},         {7, {192, 192, 192}},   {9, {166, 202, 240}},  {10, {44, 0, 0}},
        {14, {255, 0, 0}},      {15, {0, 44, 0}},       {16, {44, 44, 0}},     {222, {255, 255, 255}},
        {223, {17, 17, 17}},    {245, {255, 255, 255}}, {246, {255, 251, 240}}, {248, {128, 128, 128}},
        {251, {255, 255, 0}},   {255, {255, 255, 255}},
    };
    // In the cube red advances fastest: entries 10 to 14 run from 44 to 255 in red before green
    // starts at 15.
    for (const auto& e : entries) EXPECT_EQ(p[e.index], e.colour) << e.index;

    // The cube leaves out the colours that the fixed entries hold.
    for (int i = 10; i <= 222; ++i) {
        // White is not among the excluded colours, as entries 222 and 255 both hold it.
        EXPECT_NE(p[i], (PaletteColour{0, 0, 0})) << i;
        EXPECT_NE(p[i], (PaletteColour{192, 192, 192})) << i;
        EXPECT_NE(p[i], (PaletteColour{0, 255, 255})) << i;
    }
}

TEST(ImagePalette, FollowsTheColourTableOrStandsInForIt) {
    // Table entries are stored blue first, so {1, 2, 3} comes out as red 3, green 2, blue 1.
    const ColourEntry table[3] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    EXPECT_EQ(imagePalette(table, 3), (Palette{{3, 2, 1}, {6, 5, 4}, {9, 8, 7}}));
    EXPECT_EQ(imagePalette(nullptr, 0), standardPalette());

    const Palette& standard = standardPalette();
    EXPECT_EQ(imagePalette(nullptr, 2), (Palette{standard[0], standard[255]}));
    const Palette sixteen = imagePalette(nullptr, 16);
    ASSERT_EQ(sixteen.size(), 16u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(sixteen[i], standard[i]);
        // The upper half comes from the end of the standard palette: entry 15 is standard entry
        // 255.
        EXPECT_EQ(sixteen[8 + i], standard[248 + i]);
    }
    EXPECT_EQ(imagePalette(nullptr, 3).size(), 16u);
    EXPECT_EQ(imagePalette(nullptr, 17), standard);
}

}  // namespace
}  // namespace orbilo
