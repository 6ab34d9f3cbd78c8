/*
 * Paints the desktop sky plot: margin and navy square, grid, tracks, then the symbols and their
 * names, and last the corner texts. Spokes, letters and tracks go through skyProject with the
 * scene's orientation and so turn together, while the sun, moon and satellites arrive as ready
 * pixel positions. drawSkyView collects a NamedMark for each symbol as it paints it and hands over
 * the list once, so that names are placed when the positions of the whole set are known.
 */
#include "ui/draw/draw_sky_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/draw/fonts.h"
#include "ui/draw/sky_geometry.h"

namespace orbilo {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kGridColour(64, 64, 200);
const QColor kSpokeColour(40, 40, 165);
const QColor kLetterColour(120, 120, 235);
const QColor kLabelText(255, 255, 0);
// Elevation 12°, in radians like the other angles here, which puts the letters inside the horizon
// circle.
constexpr double kLetterElevation = 12.0 * std::numbers::pi / 180.0;

QColor colourOf(const PaletteColour& c) { return QColor(c.red, c.green, c.blue); }
QPointF pointOf(PixelPoint p) { return QPointF(p.x, p.y); }

void drawGrid(QPainter& p, const SkyViewScene& scene) {
    const PixelRect& plot = scene.plot;
    const double side = plot.width();
    const QPointF centre((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2);
    const int radius = skyRadius(plot);

    // Spokes every 30° of azimuth, turning with the plot.
    p.setPen(QPen(kSpokeColour, 1.0));
    for (int k = 0; k < 12; ++k)
        p.drawLine(centre, pointOf(skyProject(plot, scene.orientation, 0.0, k * std::numbers::pi / 6)));
    // The horizon and the circles of 30° and 60° elevation, as on the classic page.
    p.setPen(QPen(kGridColour, std::max(1.5, side / 224.0)));
    p.setBrush(Qt::NoBrush);
    // Elevation maps evenly onto the radius: at a radius of 90 the 60° circle has 30 and the 30°
    // circle 60.
    for (const int r : {radius, radius / 3, 2 * radius / 3}) p.drawEllipse(centre, r, r);

    // 4 % of the side, so 400 gives 16, held between 11 and 22 for small and large windows.
    p.setFont(viewFont(std::clamp(side * 0.04, 11.0, 22.0), true));
    p.setPen(kLetterColour);
    const struct {
        const char* letter;
        double azimuth;
    } compass[] = {{"N", 0.0}, {"E", std::numbers::pi / 2}, {"S", std::numbers::pi}, {"W", 3 * std::numbers::pi / 2}};
    for (const auto& c : compass) {
        const QPointF at = pointOf(skyProject(plot, scene.orientation, kLetterElevation, c.azimuth));
        p.drawText(QRectF(at.x() - 20, at.y() - 20, 40, 40), Qt::AlignCenter, QString::fromLatin1(c.letter));
    }
    p.setFont(viewFont(std::clamp(side * 0.026, 9.0, 14.0)));
    p.setPen(kGridColour.lighter(130));
    for (const auto& [r, text] : {std::pair{2 * radius / 3, "30\u00B0"}, std::pair{radius / 3, "60\u00B0"}})
        p.drawText(QPointF(centre.x() + 4, centre.y() - r - 3), QString::fromUtf8(text));
}

void drawTracks(QPainter& p, const SkyViewScene& scene) {
    for (const auto& track : scene.tracks)
        for (const TrackHalf& half : splitTrackAtMidpoints(track, HorizonClip::SkipHidden)) {
            // A pen per half, because the colour can change at the midpoint between two samples.
            p.setPen(QPen(colourOf(half.colour), 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(pointOf(skyProject(scene.plot, scene.orientation, half.from.elevation, half.from.azimuth)),
                       pointOf(skyProject(scene.plot, scene.orientation, half.to.elevation, half.to.azimuth)));
        }
}

// The current satellite's name at the top of the plot, its elevation and
// azimuth in the bottom corners.
void drawLabels(QPainter& p, const SkyViewScene& scene) {
    // labels is read unchecked below; drawSkyView calls this only when it is set.
    const PixelRect& plot = scene.plot;
    p.setFont(viewFont(std::clamp(plot.width() * 0.045, 11.0, 20.0), true));
    p.setPen(kLabelText);
    const QRectF box(plot.left + 6, plot.top + 4, plot.width() - 12, plot.height() - 8);
    p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(scene.labels->name.c_str()));
    p.drawText(box, Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf8(scene.labels->elevation.c_str()));
    p.drawText(box, Qt::AlignRight | Qt::AlignBottom, QString::fromUtf8(scene.labels->azimuth.c_str()));
}

}  // namespace

void drawSkyView(QPainter& painter, const SkyViewScene& scene, MarkPictures& marks) {
    painter.save();
    painter.fillRect(QRectF(0, 0, scene.width, scene.height), colourOf(scene.margin));
    const PixelRect& plot = scene.plot;
    painter.fillRect(QRectF(plot.left, plot.top, plot.width(), plot.height()), kNavy);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawGrid(painter, scene);
    drawTracks(painter, scene);

    std::vector<NamedMark> named;
    if (scene.sun) {
        drawSunSymbol(painter, pointOf(*scene.sun));
        // An empty name: the sun adds its place and a radius of 11 to the list but no text; the
        // moon below does the same with 7.
        named.push_back({{double(scene.sun->x), double(scene.sun->y)}, {}, 11, false});
    }
    if (scene.moon) {
        drawMoonSymbol(painter, pointOf(*scene.moon));
        named.push_back({{double(scene.moon->x), double(scene.moon->y)}, {}, 7, false});
    }
    for (const SkyViewSatellite& s : scene.satellites) {
        marks.drawSatellite(painter, pointOf(s.at), s.sunlit, s.current);
        named.push_back({{double(s.at.x), double(s.at.y)}, s.name, satelliteSymbolRadius(s.current), s.current});
    }
    // The current satellite's name first.
    std::stable_partition(named.begin(), named.end(), [](const NamedMark& m) { return m.current; });
    marks.drawLabels(painter, named, scene.width, scene.height);
    if (scene.labels) drawLabels(painter, scene);
    painter.restore();
}

}  // namespace orbilo
