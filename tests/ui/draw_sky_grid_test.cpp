/*
 * Draws a circle and the whole sky grid onto a Surface and checks the pixels that come out. The
 * first test works by geometry: eight points must be white, and no drawn pixel may stray far from
 * the radius. The second compares the grid with a stored picture and checks that the caller's pen
 * is selected again afterwards.
 */
#include "ui/draw/sky_grid.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cmath>

#include "draw_test_app.h"
#include "store/app_state.h"

namespace orbilo {
namespace {

TEST(SkyGrid, CircleLiesOnItsRadiusAndReachesTheAxes) {
    const int cx = 50, cy = 40, radius = 30;
    Surface s(100, 80);
    s.selectPen({Qt::white, 1});
    drawCircle(s, cx, cy, radius);
    // Sixteen of these steps make an eighth of a turn, so the offset is 30 * 0.7071 = 21.2, cut to
    // 21.
    const int diagonal = static_cast<int>(radius * std::cos(16 * 0.04908738375));
    const PixelPoint onCircle[] = {{cx + radius, cy}, {cx - radius, cy}, {cx, cy + radius}, {cx, cy - radius},
                                   {cx + diagonal, cy + diagonal}, {cx - diagonal, cy - diagonal},
                                   {cx + diagonal, cy - diagonal}, {cx - diagonal, cy + diagonal}};
    for (const PixelPoint& p : onCircle) EXPECT_EQ(s.pixel(p.x, p.y), 0xFFFFFFFFu) << p.x << "," << p.y;
    int drawn = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            if (s.pixel(x, y) == 0xFF000000u) continue;
            ++drawn;
            const double d = std::hypot(x - cx, y - cy);
            ASSERT_GE(d, radius - 2.0) << x << "," << y;
            ASSERT_LE(d, radius + 1.5) << x << "," << y;
        }
    EXPECT_GT(drawn, 5 * radius);  // closed all the way round (about 4 sqrt 2 R)
}

// The 224-pixel plot of the sky page, compared with a picture checked by eye.
// A mismatch leaves the drawn picture in the temporary folder for a look.
TEST(SkyGrid, MatchesTheGoldenPicture) {
    test::ensureQtApplication();
    // Reset the shared settings, so that the picture does not depend on tests run earlier.
    prefs() = Prefs();
    observer() = Observer();
    Surface s(224, 224);
    const Pen pen{QColor(1, 2, 3), 3};
    s.selectPen(pen);
    drawSkyGrid(s, {0, 0, 224, 224});
    // selectPen hands back the pen it replaces, which shows what drawSkyGrid left selected.
    const Pen restored = s.selectPen({});
    EXPECT_EQ(restored.colour, pen.colour);
    EXPECT_EQ(restored.width, pen.width);

    const QImage golden(QStringLiteral(ORBILO_TEST_DATA_DIR "/sky_grid_224.png"));
    const QImage drawn = s.image();
    // A golden file that cannot be read gives a null image and counts as a mismatch.
    const bool same = !golden.isNull() && golden.convertToFormat(QImage::Format_RGB32) == drawn;
    if (!same) {
        const QString path = QDir::temp().filePath(QStringLiteral("sky_grid_224_drawn.png"));
        drawn.save(path);
        ADD_FAILURE() << "sky grid differs from the golden picture; drawn: " << path.toStdString();
    }
}

}  // namespace
}  // namespace orbilo
