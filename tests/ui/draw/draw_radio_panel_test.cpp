// The radio and rotator panel's picture: the dial puts the satellite, the
// antenna and the position sent where their directions are, each device's
// state has its colour, and the panel grows with what it has to say.
#include "ui/draw/draw_radio_panel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <optional>

#include "ui/support/draw_test_app.h"

namespace orbilo {
namespace {

const QRgb kSatelliteColour = qRgb(230, 170, 0);
const QRgb kAntennaColour = qRgb(20, 150, 70);
// At 700 pixels wide the dial takes the top right, above its key.
constexpr int kDialBottom = 186;

QImage drawn(const RadioPanelScene& scene, int width = 700, int height = 460) {
    test::ensureQtApplication();
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    drawRadioPanel(p, image.rect(), scene, QPalette(Qt::white));
    return image;
}

// The middle of the pixels of a colour (within a little, for anti-aliasing),
// in the given columns; empty when there are none.
std::optional<QPointF> centreOf(const QImage& image, QRgb colour, int fromX = 0) {
    double x = 0, y = 0;
    int n = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int col = fromX; col < image.width(); ++col) {
            const QRgb c = image.pixel(col, row);
            if (std::abs(qRed(c) - qRed(colour)) + std::abs(qGreen(c) - qGreen(colour)) + std::abs(qBlue(c) - qBlue(colour)) < 12) {
                x += col;
                y += row;
                ++n;
            }
        }
    if (n == 0) return std::nullopt;
    return QPointF(x / n, y / n);
}

RadioPanelScene withSatellite(double az, double el) {
    RadioPanelScene s;
    s.heading = "ISS (ZARYA) \u00b7 FM voice repeater";
    s.dial.satellite = PanelDirection{az, el};
    return s;
}

TEST(DrawRadioPanel, TheDialPlacesTheSatelliteByItsDirection) {
    // The dial's key shows the colour too: only the dial counts.
    auto at = [](double az, double el) {
        QImage image = drawn(withSatellite(az, el));
        return centreOf(image.copy(0, 0, image.width(), kDialBottom), kSatelliteColour, 400);
    };
    const auto east = at(90, 0), west = at(270, 0), north = at(0, 0), south = at(180, 0), zenith = at(0, 90);
    ASSERT_TRUE(east && west && north && south && zenith);
    EXPECT_NEAR(zenith->x(), (east->x() + west->x()) / 2, 2.0);
    EXPECT_NEAR(zenith->y(), (north->y() + south->y()) / 2, 2.0);
    EXPECT_GT(east->x(), west->x() + 100);  // east on the right, as on a map seen from above
    EXPECT_LT(north->y(), south->y() - 100);
    const auto halfway = at(90, 45);
    ASSERT_TRUE(halfway);
    EXPECT_NEAR(halfway->x(), (zenith->x() + east->x()) / 2, 2.0);
}

TEST(DrawRadioPanel, TheAntennaPointsFromTheMiddleTowardsItsDirection) {
    RadioPanelScene s = withSatellite(0, 90);
    QImage zenithOnly = drawn(s).copy(0, 0, 700, kDialBottom);
    const auto middle = centreOf(zenithOnly, kSatelliteColour, 400);
    s.dial.antenna = PanelDirection{90, 0};  // along the east line
    const auto antenna = centreOf(drawn(s).copy(0, 0, 700, kDialBottom), kAntennaColour, 400);
    ASSERT_TRUE(middle && antenna);
    EXPECT_GT(antenna->x(), middle->x() + 30);
    EXPECT_NEAR(antenna->y(), middle->y(), 2.0);
}

TEST(DrawRadioPanel, EachStateHasItsColour) {
    struct Case {
        StatusTone tone;
        QRgb colour;
    };
    const Case cases[] = {{StatusTone::Good, qRgb(30, 160, 60)}, {StatusTone::Bad, qRgb(210, 40, 40)},
                          {StatusTone::Warning, qRgb(220, 150, 0)}, {StatusTone::Busy, qRgb(40, 120, 220)}};
    for (const Case& c : cases) {
        RadioPanelScene s;
        s.radio = {"Radio", "connected to localhost:4532", c.tone};
        s.rotator = {"Rotator", "not engaged", StatusTone::Idle};
        const QImage image = drawn(s);
        // The dots lie in the texts' column, left of the dial.
        EXPECT_TRUE(centreOf(image.copy(0, 0, 60, image.height()), c.colour)) << static_cast<int>(c.tone);
    }
}

TEST(DrawRadioPanel, GrowsWithItsTextsAndStacksTheDialWhenNarrow) {
    test::ensureQtApplication();
    RadioPanelScene s;
    s.heading = "ISS (ZARYA)";
    s.frequencies = {{"Downlink", "437.800 000 MHz", "hear 437.808 281 MHz", ""}};
    // Narrow, the dial goes below the texts.
    EXPECT_GT(radioPanelHeight(s, 400), radioPanelHeight(s, 800) + 100);
    const int few = radioPanelHeight(s, 400);
    for (int i = 0; i < 4; ++i) s.radioCommands.push_back("21:34:05  F 437808281 \u2192 ok");
    EXPECT_GT(radioPanelHeight(s, 400), few + 4 * 10);
}

}  // namespace
}  // namespace orbilo
