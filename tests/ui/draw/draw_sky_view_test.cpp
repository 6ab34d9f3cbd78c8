// The desktop sky plot's picture: the plot square in the classic navy beside
// margins of the window's palette, the satellites at their places, the
// current satellite's labels in yellow, sharp at any pixel ratio. With
// ORBILO_PICTURES=folder set, the pictures are also saved there.
#include "ui/draw/draw_sky_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "ui/desktop/sky_view_logic.h"
#include "ui/support/draw_test_app.h"
#include "ui/support/sample_over_greenwich.h"

namespace orbilo {
namespace {

QImage painted(const SkyViewScene& scene, double ratio) {
    test::ensureQtApplication();
    QImage image(static_cast<int>(scene.width * ratio), static_cast<int>(scene.height * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    MarkPictures marks;
    drawSkyView(painter, scene, marks);
    return image;
}

QRgb at(const QImage& image, double ratio, int x, int y) {
    return image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

TEST(DrawSkyView, ThePlotItsSatellitesAndLabelsAtAnySize) {
    const test::SampleTracking sample = test::sampleOverGreenwich();
    struct Picture {
        const char* name;
        int w, h;
        double ratio;
        bool dark;
    };
    for (const Picture& pic : {Picture{"sky-view-600x600", 600, 600, 1, false},
                               Picture{"sky-view-900x600-dark-hidpi", 900, 600, 2, true},
                               Picture{"sky-view-224x224", 224, 224, 1, false}}) {
        SkyViewInputs in;
        in.now = sample.time;
        in.observer = sample.observer;
        in.tracked = sample.tracked;
        in.current = 0;
        in.settings.trackCurrentOnly = false;
        in.darkPalette = pic.dark;
        const SkyViewScene scene = skyViewScene(pic.w, pic.h, in);
        const QImage image = painted(scene, pic.ratio);
        SCOPED_TRACE(pic.name);
        EXPECT_EQ(image.width(), static_cast<int>(pic.w * pic.ratio));
        const PixelRect& plot = scene.plot;
        // Navy in the plot's corner, outside the horizon; the margin beside it.
        EXPECT_EQ(at(image, pic.ratio, plot.left + plot.width() / 20, plot.top + plot.height() / 4),
                  qRgb(0, 0, 128));
        if (plot.left > 2) {
            EXPECT_EQ(at(image, pic.ratio, 1, 1), qRgb(scene.margin.red, scene.margin.green, scene.margin.blue));
        }
        // Each satellite covers its place.
        ASSERT_FALSE(scene.satellites.empty());
        for (const SkyViewSatellite& s : scene.satellites)
            EXPECT_NE(at(image, pic.ratio, s.at.x, s.at.y), qRgb(0, 0, 128)) << s.name;
        // The current satellite's name in yellow at the top.
        int yellow = 0;
        for (int y = 0; y < plot.height() / 10 * pic.ratio; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, static_cast<int>(plot.top * pic.ratio) + y);
                yellow += qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80;
            }
        EXPECT_GT(yellow, 20);
        if (const char* folder = std::getenv("ORBILO_PICTURES"))
            image.save(QString::fromUtf8(folder) + "/" + pic.name + ".png");
    }
}

TEST(DrawSkyView, TheSunAndTheMoonWhenUp) {
    // 2026-11-10 at 13:30 UTC over Greenwich: the Sun low in the south-west.
    const test::SampleTracking sample = test::sampleOverGreenwich(2461355.0625);
    SkyViewInputs in;
    in.now = sample.time;
    in.observer = sample.observer;
    in.tracked = sample.tracked;
    in.current = 0;
    const SkyViewScene scene = skyViewScene(600, 600, in);
    ASSERT_TRUE(scene.sun.has_value());
    const QImage image = painted(scene, 1.0);
    const QRgb sun = at(image, 1.0, scene.sun->x, scene.sun->y);
    EXPECT_GT(qRed(sun), 200);
    EXPECT_GT(qGreen(sun), 180);
    EXPECT_LT(qBlue(sun), 100);
    if (const char* folder = std::getenv("ORBILO_PICTURES")) image.save(QString::fromUtf8(folder) + "/sky-view-afternoon-600x600.png");
}

}  // namespace
}  // namespace orbilo
