/*
 * Checks the drawing surface pixel by pixel: block transfers with bitwise and masked variants,
 * filled, inverted and framed rectangles, pen lines, and text. Most tests start from a surface of
 * one known colour, draw on it and compare pixels inside and outside the area that should change.
 * Rectangles give left, top, right and bottom, with the last two exclusive, while block calls take
 * a position and a size. The text tests share a fixture that sets up the Qt application first.
 */
#include "ui/draw/surface.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include "ui/support/draw_test_app.h"
#include "ui/draw/fonts.h"

namespace orbilo {
namespace {

Surface filled(int w, int h, QRgb colour) {
    Surface s(w, h);
    s.fill({0, 0, w, h}, QColor::fromRgb(colour));
    return s;
}

// A surface whose every pixel has its own colour, so that a misplaced block
// shows.
Surface numbered(int w, int h) {
    // Colours stay distinct for up to 16 columns and 16 rows; beyond that x * 16 would no longer
    // fit in 8 bits.
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.fill({x, y, x + 1, y + 1}, QColor::fromRgb(qRgb(x * 16, y * 16, 200)));
    return s;
}

// Drops the alpha byte, so expected values can be written as plain RGB.
QRgb rgb(const Surface& s, int x, int y) { return s.pixel(x, y) & 0xFFFFFF; }

TEST(SurfaceBlocks, AndAndOrCombineRgbBitwise) {
    const struct {
        QRgb target, source, andResult, orResult;
    } cases[] = {
        {0xFFFFFF, 0x123456, 0x123456, 0xFFFFFF},
        {0x000000, 0x123456, 0x000000, 0x123456},
        {0xF0F0F0, 0x3C3C3C, 0x303030, 0xFCFCFC},
        {0x808000, 0x00FF80, 0x008000, 0x80FF80},
    };
    for (const auto& c : cases) {
        // Two targets are needed, because the second operation would otherwise work on the result
        // of the first.
        Surface a = filled(2, 2, c.target), o = filled(2, 2, c.target);
        const Surface source = filled(2, 2, c.source);
        a.andBlock(0, 0, 2, 2, source);
        o.orBlock(0, 0, 2, 2, source);
        EXPECT_EQ(rgb(a, 1, 1), c.andResult) << std::hex << c.target << " & " << c.source;
        EXPECT_EQ(rgb(o, 1, 1), c.orResult) << std::hex << c.target << " | " << c.source;
        // The combination must leave the target opaque.
        EXPECT_EQ(qAlpha(a.pixel(1, 1)), 255);
    }
}

TEST(SurfaceBlocks, CopyTakesTheSourceOffsetAndClipsToBothSurfaces) {
    const Surface source = numbered(6, 5);
    const struct {
        int x, y, w, h, sx, sy;
    } cases[] = {
        {1, 1, 3, 2, 2, 1},    // inside both
        {-2, -1, 5, 4, 0, 0},  // starts left of and above the target
        {2, 2, 6, 6, 3, 2},    // runs past the ends of both
        {0, 0, 4, 4, -2, -3},  // starts before the source
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " from " << c.sx << "," << c.sy);
        Surface target = filled(5, 5, 0x010101);
        target.copy(c.x, c.y, c.w, c.h, source, c.sx, c.sy);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                // Maps a target pixel back to its source pixel. In the last case the block starts
                // at source (-2, -3), so target pixels (2, 3) and (3, 3) alone get a colour, from
                // source (0, 0) and (1, 0).
                const int sx = c.sx + x - c.x, sy = c.sy + y - c.y;
                const bool inBlock = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                const bool inSource = sx >= 0 && sy >= 0 && sx < 6 && sy < 5;
                // Pixels outside the block or without a source pixel must keep the fill colour. It
                // cannot come from the source, whose blue is 200 everywhere.
                ASSERT_EQ(rgb(target, x, y), inBlock && inSource ? rgb(source, sx, sy) : 0x010101u) << x << "," << y;
            }
    }
}

TEST(SurfaceBlocks, CopyWithinOneSurfaceReadsTheOldPixels) {
    Surface s = numbered(6, 1);
    const Surface before = s;
    // Source and target overlap, shifted by one pixel. Copying from left to right in place would
    // read pixels already overwritten and spread the first colour over the whole row.
    s.copy(1, 0, 5, 1, s, 0, 0);
    for (int x = 1; x < 6; ++x) EXPECT_EQ(rgb(s, x, 0), rgb(before, x - 1, 0)) << x;
}

TEST(SurfaceBlocks, MasksBlackenAndPickPixels) {
    // A new mask is all zeros, which means opaque, so one bit has to be set for the transparent
    // pixel.
    QImage mask = makeMask(3, 1);
    mask.setPixel(1, 0, 1);  // the middle pixel is transparent
    const Surface source = filled(3, 1, 0x336699);

    Surface anded = filled(4, 1, 0xABCDEF);
    // Mask bit 0 blackens the target and bit 1 keeps it. The block is one pixel wider than the
    // mask, to check that the excess is left alone.
    anded.andMask(0, 0, 4, 1, mask);
    EXPECT_EQ(rgb(anded, 0, 0), 0u);
    EXPECT_EQ(rgb(anded, 1, 0), 0xABCDEFu);
    EXPECT_EQ(rgb(anded, 2, 0), 0u);
    EXPECT_EQ(rgb(anded, 3, 0), 0xABCDEFu);  // beyond the mask

    Surface copied = filled(3, 1, 0xABCDEF);
    copied.maskedCopy(0, 0, 3, 1, source, mask);
    EXPECT_EQ(rgb(copied, 0, 0), 0x336699u);
    // Where the mask is transparent, black is written and the target's old colour is lost, unlike
    // andMask, which keeps it.
    EXPECT_EQ(rgb(copied, 1, 0), 0u);
    EXPECT_EQ(rgb(copied, 2, 0), 0x336699u);
}

TEST(SurfaceShapes, FillInvertAndFrameStayInsideTheirRectangles) {
    Surface s = filled(8, 6, 0x102030);
    // After clipping, columns 0 and 1 of rows 4 and 5 remain.
    s.fill({-3, 4, 2, 99}, QColor(1, 2, 3));
    EXPECT_EQ(rgb(s, 0, 5), 0x010203u);
    EXPECT_EQ(rgb(s, 1, 4), 0x010203u);
    EXPECT_EQ(rgb(s, 2, 4), 0x102030u);
    EXPECT_EQ(rgb(s, 0, 3), 0x102030u);

    s.invert({6, 0, 20, 1});
    // Each channel becomes 255 minus its value: 0x10 gives 0xEF, 0x20 gives 0xDF and 0x30 gives
    // 0xCF.
    EXPECT_EQ(rgb(s, 6, 0), 0xEFDFCFu);
    EXPECT_EQ(rgb(s, 7, 0), 0xEFDFCFu);
    EXPECT_EQ(rgb(s, 5, 0), 0x102030u);
    // Inverting twice restores the pixels.
    s.invert({6, 0, 20, 1});
    EXPECT_EQ(rgb(s, 7, 0), 0x102030u);

    // Top and left edges in the first colour, bottom and right edges, inside
    // the rectangle, in the second.
    Surface f = filled(8, 6, 0xFFFFFF);
    f.frame3d({1, 1, 6, 5}, Qt::black, QColor(128, 128, 128));
    // The rectangle covers columns 1 to 5 and rows 1 to 4. The top right and bottom left corners
    // belong to the second colour, so the order in which the edges are drawn matters.
    const char* expected[] = {
        "........",
        ".TTTTB..",
        ".T...B..",
        ".T...B..",
        ".BBBBB..",
        "........",
    };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const QRgb want = expected[y][x] == 'T' ? 0x000000 : expected[y][x] == 'B' ? 0x808080 : 0xFFFFFF;
            EXPECT_EQ(rgb(f, x, y), want) << x << "," << y;
        }
}

TEST(SurfaceLines, PenWidthAndColourAndCurrentPoint) {
    Surface s = filled(12, 12, 0x000000);
    const Pen original = s.selectPen({QColor(255, 0, 0), 1});
    EXPECT_EQ(original.width, 1);
    s.moveTo(2, 3);
    s.lineTo(9, 3);
    s.lineTo(9, 9);  // continues from the end of the first line
    // The loops stop before 9, so whether the final pixel (9, 9) is drawn is left open. The corner
    // (9, 3) is checked by the second loop.
    for (int x = 2; x < 9; ++x) EXPECT_EQ(rgb(s, x, 3), 0xFF0000u) << x;
    for (int y = 3; y < 9; ++y) EXPECT_EQ(rgb(s, 9, y), 0xFF0000u) << y;
    EXPECT_EQ(rgb(s, 5, 2), 0u);
    EXPECT_EQ(rgb(s, 5, 4), 0u);

    const Pen red = s.selectPen({QColor(0, 255, 0), 2});
    EXPECT_EQ(red.colour, QColor(255, 0, 0));
    s.moveTo(2, 7);
    s.lineTo(7, 7);
    int rows = 0;
    // Counts rows instead of naming them, as a pen of even width can lie on either side of the
    // line.
    for (int y = 5; y < 10; ++y) rows += rgb(s, 4, y) == 0x00FF00;
    EXPECT_EQ(rows, 2);
}

class SurfaceText : public testing::Test {
protected:
    // Qt needs an application object before fonts can be used.
    void SetUp() override { test::ensureQtApplication(); }
};

TEST_F(SurfaceText, InfoFontIsTwelvePixelLiberationSans) {
    // QFontInfo describes the font that Qt really found, so a substitute for a missing family
    // fails here.
    const QFontInfo info(infoFont());
    EXPECT_EQ(info.family(), "Liberation Sans");
    EXPECT_EQ(info.pixelSize(), 12);
    EXPECT_EQ(QFontInfo(defaultFont()).pixelSize(), 11);
}

// Text is drawn in the text colour on its extent filled with the background
// colour, and nowhere else.
TEST_F(SurfaceText, TextAtPointFillsItsExtent) {
    Surface s = filled(80, 30, 0x000000);
    s.selectFont(infoFont());
    s.setTextColour(QColor(255, 255, 0));
    s.setTextBackground(QColor(0, 0, 128));
    const QString text = QStringLiteral("Lat:28°39'S");
    const QSize size = s.textSize(text);
    // Guards against an empty or tiny extent, with which the pixel loop would check next to
    // nothing.
    ASSERT_GT(size.width(), 30);
    ASSERT_GE(size.height(), 12);
    s.textAt(5, 4, text);
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool inside = x >= 5 && x < 5 + size.width() && y >= 4 && y < 4 + size.height();
            const QRgb p = rgb(s, x, y);
            if (!inside) {
                ASSERT_EQ(p, 0u) << x << "," << y;
                continue;
            }
            // Exactly two colours are allowed inside, so smoothed glyph edges with blended colours
            // would fail.
            ASSERT_TRUE(p == 0xFFFF00 || p == 0x000080) << x << "," << y;
            ink += p == 0xFFFF00;
        }
    EXPECT_GT(ink, 20);
}

TEST_F(SurfaceText, TextInBoxIsCentredAndClipped) {
    Surface s = filled(100, 20, 0x000000);
    s.setTextColour(Qt::white);
    s.setTextBackground(QColor(0, 0, 128));
    const QString text = QStringLiteral("ISS (ZARYA)");
    const int width = s.textSize(text).width();
    s.textInBox({10, 2, 90, 18}, text, TextAlign::Centre);
    // The start values lie outside the surface, so the first coloured pixel replaces both.
    int left = 100, right = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
            if (rgb(s, x, y) != 0) left = std::min(left, x), right = std::max(right, x);
    // The background fill counts as coloured too, so this is the edge of the text's extent and not
    // of its first glyph. The box is 80 pixels wide; a text of 61 would start at 10 + 19 / 2 = 19.
    EXPECT_EQ(left, 10 + (80 - width) / 2);
    EXPECT_EQ(right, left + width - 1);

    // A box narrower than the text cuts it off at the box's edges.
    Surface narrow = filled(60, 20, 0x000000);
    narrow.setTextBackground(QColor(0, 0, 128));
    narrow.textInBox({5, 0, 25, 10}, text, TextAlign::Left);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            if (!(x >= 5 && x < 25 && y < 10)) {
                ASSERT_EQ(rgb(narrow, x, y), 0u) << x << "," << y;
            }
    // Shows that something was drawn, since a surface left black would pass the loop above.
    EXPECT_EQ(rgb(narrow, 5, 0), 0x000080u);
}

TEST_F(SurfaceText, FontSelectionReturnsThePreviousFont) {
    Surface s(4, 4);
    const QFont first = s.selectFont(infoFont());
    // A new surface starts with a font of the default size, and selecting another hands it back so
    // that a caller can restore it.
    EXPECT_EQ(first.pixelSize(), defaultFont().pixelSize());
    EXPECT_EQ(s.selectFont(first).pixelSize(), 12);
}

}  // namespace
}  // namespace orbilo
