/*
 * Paints satellite, Sun, Moon and observer marks as vector shapes around a given centre, and
 * serves satellites and name labels from pictures kept for reuse. The draw functions save and
 * restore the painter, so a caller's pen, brush and render hints survive. In MarkPictures,
 * symbol() and label() look a picture up by its appearance and pixel ratio and paint it the first
 * time it is asked for. drawSatellite() copies one such picture into place, while drawLabels()
 * first collects the label sizes, then has placeLabels() choose positions, and finally copies the
 * labels that got one.
 */
#include "ui/draw/view_symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/draw/fonts.h"
#include "ui/draw/label_layout.h"

namespace orbilo {

namespace {

constexpr double kLabelPixels = 12.0;
constexpr double kChipPadding = 3.0;

struct SatelliteColours {
    QColor outline, panels, body;
};

// The classic sprites' colours: current yellow and red, others cyan and
// white; in shadow the same shapes in dark colours with a light outline.
SatelliteColours satelliteColours(bool sunlit, bool current) {
    if (current)
        return sunlit ? SatelliteColours{Qt::black, QColor(255, 255, 0), QColor(255, 0, 0)}
                      : SatelliteColours{QColor(192, 192, 192), QColor(86, 86, 0), QColor(135, 0, 0)};
    return sunlit ? SatelliteColours{Qt::black, QColor(0, 255, 255), Qt::white}
                  : SatelliteColours{QColor(192, 192, 192), QColor(0, 86, 86), QColor(86, 86, 86)};
}

}  // namespace

// Half of 13 is 6.5 logical pixels; the current satellite gets 13 * 4/3 / 2, about 8.67. The
// drawing, the cached picture's size and label spacing share this value.
double satelliteSymbolRadius(bool current) { return kSatelliteSymbolSize * (current ? 4.0 / 3.0 : 1.0) / 2.0; }

// Two solar panels either side of a diamond-shaped body.
void drawSatelliteSymbol(QPainter& painter, QPointF c, bool sunlit, bool current) {
    const double s = satelliteSymbolRadius(current);
    const SatelliteColours colours = satelliteColours(sunlit, current);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Pen and shape sizes are fractions of s, so both symbol sizes keep the same proportions.
    painter.setPen(QPen(colours.outline, s * 0.16));
    painter.setBrush(colours.panels);
    const double panelWidth = s * 0.55, panelHeight = s * 1.6;
    painter.drawRect(QRectF(c.x() - s, c.y() - panelHeight / 2, panelWidth, panelHeight));
    painter.drawRect(QRectF(c.x() + s - panelWidth, c.y() - panelHeight / 2, panelWidth, panelHeight));
    painter.drawLine(QPointF(c.x() - s + panelWidth, c.y()), QPointF(c.x() + s - panelWidth, c.y()));
    painter.setBrush(colours.body);
    // The body reaches 0.5 s from the centre, while the panels' inner edges lie at 0.45 s. It is
    // painted last so that its tips cover those edges.
    const double b = s * 0.5;
    const QPointF body[] = {{c.x(), c.y() - b}, {c.x() + b, c.y()}, {c.x(), c.y() + b}, {c.x() - b, c.y()}};
    painter.drawPolygon(body, 4);
    painter.restore();
}

void drawSunSymbol(QPainter& painter, QPointF c) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 210, 0), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Eight rays, 45 degrees apart, run from radius 7.5 to 11. The disc with its outline ends at
    // 6, which leaves a gap even with the rays' round caps.
    for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4;
        painter.drawLine(QPointF(c.x() + 7.5 * std::cos(a), c.y() + 7.5 * std::sin(a)),
                         QPointF(c.x() + 11.0 * std::cos(a), c.y() + 11.0 * std::sin(a)));
    }
    painter.setPen(QPen(QColor(120, 80, 0), 1.0));
    painter.setBrush(QColor(255, 225, 40));
    painter.drawEllipse(c, 5.5, 5.5);
    painter.restore();
}

void drawMoonSymbol(QPainter& painter, QPointF c) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 70), 1.0));
    painter.setBrush(QColor(225, 228, 235));
    painter.drawEllipse(c, 6.0, 6.0);
    // Two grey seas make it read as the Moon rather than a dot.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(170, 174, 185));
    painter.drawEllipse(QPointF(c.x() - 1.8, c.y() - 1.5), 1.9, 1.6);
    painter.drawEllipse(QPointF(c.x() + 1.9, c.y() + 1.8), 1.5, 1.3);
    painter.restore();
}

// An eye, as the classic observer sprite: white, a blue iris, a black pupil.
void drawObserverSymbol(QPainter& painter, QPointF c) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath eye;
    // A quadratic curve rises half way to its control point, so controls 8 pixels above and below
    // make an eye 16 wide and 8 high. The iris of radius 3.2 fits inside that half height of 4.
    eye.moveTo(c.x() - 8, c.y());
    eye.quadTo(c.x(), c.y() - 8, c.x() + 8, c.y());
    eye.quadTo(c.x(), c.y() + 8, c.x() - 8, c.y());
    painter.setPen(QPen(Qt::black, 1.3));
    painter.setBrush(Qt::white);
    painter.drawPath(eye);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 135, 255));
    painter.drawEllipse(c, 3.2, 3.2);
    painter.setBrush(Qt::black);
    painter.drawEllipse(c, 1.5, 1.5);
    painter.restore();
}

namespace {

QImage pictureOf(QSizeF size, double ratio) {
    // Rounding up keeps a fractional last pixel: a side of 15 at ratio 1.5 needs 22.5 pixels and
    // gets 23.
    QImage picture(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio)),
                   QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, a painter on this picture works in logical pixels, so the same drawing
    // code serves any ratio.
    picture.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it must be cleared before shapes are blended onto
    // it.
    picture.fill(Qt::transparent);
    return picture;
}

// A painter that is not active has no device; ratio 1 is used then.
double ratioOf(const QPainter& painter) { return painter.device() ? painter.device()->devicePixelRatioF() : 1.0; }

// This can slightly exceed the size asked of pictureOf, because that rounds up: 23 pixels at ratio
// 1.5 give 15.33, not 15.
QSizeF logicalSize(const QImage& picture) { return picture.deviceIndependentSize(); }

}  // namespace

const QImage& MarkPictures::symbol(bool sunlit, bool current, double ratio) {
    // operator[] inserts a null image for a new key, and the null marks a picture still to be
    // drawn. The ratio is part of the key, so a screen with another ratio gets its own sharp copy.
    QImage& picture = symbols_[{sunlit, current, ratio}];
    if (picture.isNull()) {
        // The extra 2 leaves one pixel on each side for the outer half of the outline and its
        // anti-aliasing. An ordinary symbol gets 2 * 6.5 + 2 = 15.
        const double side = 2 * satelliteSymbolRadius(current) + 2;
        picture = pictureOf({side, side}, ratio);
        QPainter p(&picture);
        drawSatelliteSymbol(p, QPointF(side / 2, side / 2), sunlit, current);
    }
    return picture;
}

const QImage& MarkPictures::label(const std::string& name, bool current, double ratio) {
    // Names come and go with the database; a full cache starts again.
    if (labels_.size() > 4096) labels_.clear();
    QImage& picture = labels_[{name, current, ratio}];
    if (picture.isNull()) {
        const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        const QFont font = viewFont(kLabelPixels, current);
        const QFontMetricsF metrics(font);
        // Whole logical sizes leave the centred text at least its padding: an advance of 40.3
        // becomes 46.3 with padding and is rounded up to 47.
        const QSizeF size(std::ceil(metrics.horizontalAdvance(text) + 2 * kChipPadding), std::ceil(metrics.height() + 1));
        picture = pictureOf(size, ratio);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawRoundedRect(QRectF(QPointF(0, 0), size), 3.0, 3.0);
        p.setFont(font);
        p.setPen(current ? QColor(255, 235, 60) : QColor(240, 242, 246));
        p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
    }
    return picture;
}

void MarkPictures::drawSatellite(QPainter& painter, QPointF centre, bool sunlit, bool current) {
    // The picture must match the target's pixel ratio, or it would be rescaled and blurred when
    // copied.
    const QImage& picture = symbol(sunlit, current, ratioOf(painter));
    const QSizeF size = logicalSize(picture);
    painter.drawImage(QPointF(centre.x() - size.width() / 2, centre.y() - size.height() / 2), picture);
}

void MarkPictures::drawLabels(QPainter& painter, std::span<const NamedMark> marks, double width, double height) {
    const double ratio = ratioOf(painter);
    std::vector<const QImage*> pictures;
    std::vector<LabelRequest> requests;
    pictures.reserve(marks.size());
    requests.reserve(marks.size());
    for (const NamedMark& m : marks) {
        pictures.push_back(m.name.empty() ? nullptr : &label(m.name, m.current, ratio));
        const QSizeF size = pictures.back() ? logicalSize(*pictures.back()) : QSizeF();
        // An unnamed mark asks for a label of zero size but still passes its position and radius.
        // Pushing an entry for it keeps requests, pictures and marks in step by index.
        requests.push_back({m.at, m.markRadius, size.width(), size.height()});
    }
    const std::vector<std::optional<ViewPoint>> placed = placeLabels(requests, width, height);
    for (size_t i = 0; i < marks.size(); ++i)
        if (placed[i] && pictures[i]) painter.drawImage(QPointF(placed[i]->x, placed[i]->y), *pictures[i]);
}

}  // namespace orbilo
