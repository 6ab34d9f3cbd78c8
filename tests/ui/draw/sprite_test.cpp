/*
 * Checks loading a strip of frames with its mask and drawing one frame over a background. The
 * fixture writes a small picture and mask to a temporary folder before each test, both computed
 * from pixel functions. The drawing test uses the same functions to work out each expected target
 * pixel, so the files and the expectation cannot drift apart. Other tests cover frame numbers out
 * of range, masks in colour and loads that fail.
 */
#include "ui/draw/sprite.h"

#include <gtest/gtest.h>

#include "ui/support/bmp_writer.h"

namespace orbilo {
namespace {

using test::BmpFile;

// The strip is 15 x 3 pixels. The frame width is no multiple of 3, the period of the mask pattern,
// so each frame has a different mask: in row 0 the transparent columns are 0 and 3 in the first
// frame, 1 and 4 in the second, 2 in the third.
constexpr int kFrames = 3;
constexpr int kFrameWidth = 5;
constexpr int kHeight = 3;

bool transparentAt(int x, int y) { return (x + 2 * y) % 3 == 0; }

// Each frame has its own colours, an opaque black pixel at its (1, 1), and
// junk where it is transparent, which loading must turn black.
uint32_t pictureAt(int x, int y) {
    if (transparentAt(x, y)) return 0xF0F0F0;
    // Transparency is decided first, so in row 1 strip column 1 is transparent (1 + 2 = 3) and the
    // black pixels are at columns 6 and 11.
    if (x % kFrameWidth == 1 && y == 1) return 0x000000;
    // Red tells the frame, green the column and blue the row, without one spilling into another.
    // Column 7 of row 0 is column 2 of the second frame: 0x402233.
    return 0x200000u * (x / kFrameWidth + 1) + 0x001100u * (x % kFrameWidth) + 0x000033u * (y + 1);
}

// The blue value 0x5A occurs in no picture pixel, so background and sprite cannot be mistaken for
// each other. Red differs from column to column and green from row to row, which exposes a shifted
// background.
QRgb background(int x, int y) { return qRgb((x * 37) & 0xFF, (y * 91) & 0xFF, 0x5A); }

class SpriteTest : public testing::Test {
protected:
    void SetUp() override {
        BmpFile picture;
        picture.width = kFrames * kFrameWidth;
        picture.height = kHeight;
        picture.pixel = pictureAt;
        BmpFile mask;
        mask.width = picture.width;
        mask.height = kHeight;
        mask.bitCount = 1;
        // The pixel function of this 1-bit file returns an index into this table, so 1 stands for
        // white, which means transparent.
        mask.table = {0x000000, 0xFFFFFF};
        mask.pixel = [](int x, int y) { return transparentAt(x, y) ? 1u : 0u; };
        // A fatal failure in SetUp keeps the test body from running on files that were not
        // written.
        ASSERT_TRUE(test::writeFile(picturePath(), test::bmpBytes(picture)));
        ASSERT_TRUE(test::writeFile(maskPath(), test::bmpBytes(mask)));
    }

    std::string picturePath() const { return folder.file("sprite.bmp"); }
    std::string maskPath() const { return folder.file("sprite_msk.bmp"); }

    static Surface patterned(int w, int h) {
        Surface s(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s.fill({x, y, x + 1, y + 1}, QColor::fromRgb(background(x, y)));
        return s;
    }

    test::TempFolder folder;
};

// Transparent pixels keep the background, opaque ones (black included) show
// the frame's picture, and the frame is centred on the position with integer
// halves, also where it hangs over the target's edges.
TEST_F(SpriteTest, DrawsTheFramePixelExactOverABackground) {
    Sprite sprite;
    ASSERT_TRUE(sprite.load(picturePath(), maskPath(), kFrames));
    EXPECT_EQ(sprite.frameWidth(), kFrameWidth);
    EXPECT_EQ(sprite.height(), kHeight);

    // The frame lies wholly inside at the first position. At (1, 0) it starts at (-1, -1) and
    // loses a column and a row; at (19, 11) it starts at (17, 10) and runs past the right and
    // bottom edges.
    const PixelPoint positions[] = {{10, 6}, {1, 0}, {19, 11}};
    for (int frame = 0; frame < kFrames; ++frame)
        for (const PixelPoint& at : positions) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << " at " << at.x << "," << at.y);
            Surface target = patterned(20, 12);
            sprite.setFrame(frame);
            sprite.setPosition(at.x, at.y);
            sprite.draw(target);
            const int left = at.x - kFrameWidth / 2, top = at.y - kHeight / 2;
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 20; ++x) {
                    const int fx = x - left, fy = y - top;
                    QRgb want = background(x, y);
                    if (fx >= 0 && fx < kFrameWidth && fy >= 0 && fy < kHeight) {
                        // The pixel functions take columns of the whole strip, so the frame's
                        // offset has to be added.
                        const int column = frame * kFrameWidth + fx;
                        if (!transparentAt(column, fy)) want = 0xFF000000 | pictureAt(column, fy);
                    }
                    ASSERT_EQ(target.pixel(x, y), want) << x << "," << y;
                }
        }
}

TEST_F(SpriteTest, FrameOutsideTheStripIsIgnored) {
    Sprite sprite;
    ASSERT_TRUE(sprite.load(picturePath(), maskPath(), kFrames));
    sprite.setFrame(2);
    sprite.setFrame(kFrames);
    sprite.setFrame(-1);
    // Valid frames are 0 to 2, so both 3 and -1 leave the last accepted frame in place.
    EXPECT_EQ(sprite.frame(), 2);
}

TEST_F(SpriteTest, OnlyPureWhiteInAColourMaskIsTransparent) {
    BmpFile mask;
    mask.width = 2;
    // The second pixel is one step of red short of white, which is enough to make it opaque.
    mask.pixel = [](int x, int) { return x == 0 ? 0xFFFFFFu : 0xFEFFFFu; };
    BmpFile picture;
    picture.width = 2;
    picture.pixel = [](int, int) { return 0x123456u; };
    ASSERT_TRUE(test::writeFile(folder.file("m.bmp"), test::bmpBytes(mask)));
    ASSERT_TRUE(test::writeFile(folder.file("p.bmp"), test::bmpBytes(picture)));
    Sprite sprite;
    ASSERT_TRUE(sprite.load(folder.file("p.bmp"), folder.file("m.bmp"), 1));
    EXPECT_TRUE(maskBit(sprite.mask(), 0, 0));
    EXPECT_FALSE(maskBit(sprite.mask(), 1, 0));
    // Loading blackens the picture where the mask is transparent, so its former colour 0x123456 is
    // gone here.
    EXPECT_EQ(sprite.image().pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(sprite.image().pixel(1, 0), 0xFF123456u);
}

TEST_F(SpriteTest, FailedLoadsDrawNothing) {
    const Surface untouched = patterned(20, 12);
    const struct {
        const char* name;
        std::string picture, mask;
        int frames;
        bool maskLoaded;
    } cases[] = {
        {"missing mask", picturePath(), folder.file("none.bmp"), kFrames, false},
        {"missing picture", folder.file("none.bmp"), maskPath(), kFrames, true},
        {"no frames", picturePath(), maskPath(), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite sprite;
        EXPECT_FALSE(sprite.load(c.picture, c.mask, c.frames));
        // A mask that can be read stays available even when the picture is missing or the frame
        // count is refused.
        EXPECT_EQ(!sprite.mask().isNull(), c.maskLoaded);
        Surface target = untouched;
        // The position lies well inside the target, so anything drawn by mistake would show.
        sprite.setPosition(10, 6);
        sprite.draw(target);
        EXPECT_EQ(target.image(), untouched.image());
    }

    // A failed reload does not leave the old picture behind.
    Sprite sprite;
    ASSERT_TRUE(sprite.load(picturePath(), maskPath(), kFrames));
    // The mask still loads in this call, so the failure comes from the picture alone.
    EXPECT_FALSE(sprite.load(folder.file("none.bmp"), maskPath(), kFrames));
    Surface target = untouched;
    sprite.draw(target);
    EXPECT_EQ(target.image(), untouched.image());
}

}  // namespace
}  // namespace orbilo
