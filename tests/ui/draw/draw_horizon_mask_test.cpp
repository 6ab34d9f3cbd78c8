// The horizon mask on the sky plot: the band below the mask shaded in the
// plot's projection, turned and mirrored with it; nothing without a mask.
#include "ui/draw/draw_horizon_mask.h"

#include <gtest/gtest.h>

#include <QImage>

#include "engine/constants.h"
#include "ui/support/draw_test_app.h"

namespace orbilo {
namespace {

QImage drawn(const HorizonMask& mask, const SkyOrientation& orientation) {
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawHorizonMask(painter, PixelRect{0, 0, 200, 200}, orientation, mask, Qt::black, QColor(0, 0, 255));
    return image;
}

TEST(DrawHorizonMask, ShadesBelowTheMaskWhereverThePlotPutsIt) {
    test::ensureQtApplication();
    const HorizonMask mask({{45, 0}, {90, 30}, {135, 0}});  // a hill in the east
    const PixelRect plot{0, 0, 200, 200};
    for (const SkyOrientation orientation : {SkyOrientation{0.0, false}, SkyOrientation{kPi / 2, true}}) {
        const QImage image = drawn(mask, orientation);
        const PixelPoint hidden = skyProject(plot, orientation, 15 * kDegree, 90 * kDegree);
        const PixelPoint clear = skyProject(plot, orientation, 45 * kDegree, 90 * kDegree);
        const PixelPoint west = skyProject(plot, orientation, 5 * kDegree, 270 * kDegree);
        EXPECT_EQ(image.pixelColor(hidden.x, hidden.y), QColor(0, 0, 255));
        EXPECT_EQ(image.pixelColor(clear.x, clear.y), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(west.x, west.y), QColor(Qt::white));
    }
    QImage none = drawn(HorizonMask(), {});
    QImage white(200, 200, QImage::Format_ARGB32);
    white.fill(Qt::white);
    EXPECT_EQ(none, white);
}

}  // namespace
}  // namespace orbilo
