#include "ui/draw/sky_grid.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cmath>

#include "ui/support/draw_test_app.h"

namespace orbilo {
namespace {

TEST(SkyGrid, CircleLiesOnItsRadiusAndReachesTheAxes) {
    const int cx = 50, cy = 40, radius = 30;
    Surface s(100, 80);
    s.selectPen({Qt::white, 1});
    drawCircle(s, cx, cy, radius);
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
    Surface s(224, 224);
    const Pen pen{QColor(1, 2, 3), 3};
    s.selectPen(pen);
    drawSkyGrid(s, {0, 0, 224, 224}, SkyOrientation{});
    const Pen restored = s.selectPen({});
    EXPECT_EQ(restored.colour, pen.colour);
    EXPECT_EQ(restored.width, pen.width);

    const QImage golden(QStringLiteral(ORBILO_TEST_DATA_DIR "/sky_grid_224.png"));
    const QImage drawn = s.image();
    const bool same = !golden.isNull() && golden.convertToFormat(QImage::Format_RGB32) == drawn;
    if (!same) {
        const QString path = QDir::temp().filePath(QStringLiteral("sky_grid_224_drawn.png"));
        drawn.save(path);
        ADD_FAILURE() << "sky grid differs from the golden picture; drawn: " << path.toStdString();
    }
}

// Each compass letter moves with the plot's turn and mirror: the picture
// around its place on a turned or mirrored plot is the picture around its
// place on the plain one.
TEST(SkyGrid, LettersFollowTheOrientation) {
    test::ensureQtApplication();
    constexpr PixelRect plot{0, 0, 224, 224};
    constexpr double kLetterElevation = 0.209439504;
    const auto draw = [&](const SkyOrientation& orientation) {
        Surface s(224, 224);
        drawSkyGrid(s, plot, orientation);
        return s.image();
    };
    const QImage plain = draw({});
    const struct {
        const char* name;
        SkyOrientation orientation;
    } cases[] = {{"quarter turn", {M_PI / 2, false}}, {"half turn", {M_PI, false}}, {"mirrored", {0.0, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage turned = draw(c.orientation);
        EXPECT_NE(turned, plain);
        for (double azimuth : {0.0, M_PI / 2, M_PI, 3 * M_PI / 2}) {
            const PixelPoint from = skyProject(plot, {}, kLetterElevation, azimuth);
            const PixelPoint to = skyProject(plot, c.orientation, kLetterElevation, azimuth);
            const QRect box(-4, -6, 14, 14);
            EXPECT_EQ(turned.copy(box.translated(to.x, to.y)), plain.copy(box.translated(from.x, from.y)))
                << "azimuth " << azimuth;
        }
    }
}

}  // namespace
}  // namespace orbilo
