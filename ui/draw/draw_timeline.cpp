/*
 * Paints the timeline from a TimelineScene: background, hour scale, the named strips with their
 * bars, and the line for the current time on top. timelineLayout derives the geometry once from
 * the scene and the size, and both the scale and the current time go through its xOf, so they stay
 * aligned. The steps share the painter's pen and brush, so each sets what it needs before it
 * draws.
 */
#include "ui/draw/draw_timeline.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace orbilo {

// now and visibleMark are not set here and keep the defaults of TimelineColours, on dark palettes
// too.
TimelineColours timelineColoursOf(const QPalette& palette) {
    TimelineColours c;
    c.background = palette.color(QPalette::Base);
    c.text = palette.color(QPalette::Text);
    c.grid = palette.color(QPalette::Mid);
    c.selection = palette.color(QPalette::Highlight);
    return c;
}

QColor timelineBarColour(double highestDeg) {
    // Three stops of a perceptually even ramp: 0, 45 and 90 degrees.
    static const QColor stops[] = {QColor(59, 82, 139), QColor(33, 145, 140), QColor(94, 201, 98)};
    const double f = std::clamp(highestDeg / 45.0, 0.0, 2.0);
    // At 90° f is 2; the limit of 1 keeps i + 1 on the last stop, with t = 1. At 60° f is 1.33, so
    // t is 0.33 and red becomes 33 + 61 * 0.33 = 53.
    const int i = std::min(1, static_cast<int>(f));
    const double t = f - i;
    auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(mix(stops[i].red(), stops[i + 1].red()), mix(stops[i].green(), stops[i + 1].green()),
                  mix(stops[i].blue(), stops[i + 1].blue()));
}

void drawTimeline(QPainter& painter, const TimelineScene& scene, const QSizeF& size, const TimelineColours& colours) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(QPointF(0, 0), size), colours.background);
    const TimelineLayout l = timelineLayout(scene, size.width(), size.height());
    const double bottom = l.stripTop(static_cast<int>(scene.strips.size()));

    // The hour scale: a line and a label at every whole hour.
    painter.setPen(QPen(colours.grid, 1));
    const QFontMetricsF metrics(painter.font());
    // Hours from the left edge to the first whole hour: a start at 13.25 gives 0.75.
    const double firstHour = std::ceil(scene.startHourOfDay) - scene.startHourOfDay;
    // Allows a label 2.5 times its width. With "00" 14 wide, 24 hours and a plot of 400, 14 * 2.5
    // * 24 / 400 = 2.1, so the step is 3 hours; the lines stay hourly.
    const double labelEvery = std::max(1.0, std::ceil(metrics.horizontalAdvance("00") * 2.5 * scene.hours / l.plotWidth));
    for (double h = firstHour; h <= scene.hours; h += 1.0) {
        const double x = l.xOf(h, scene.hours);
        painter.setPen(QPen(colours.grid, 1));
        painter.drawLine(QPointF(x, l.axisHeight - 4), QPointF(x, bottom));
        // Rounding absorbs floating-point error in the sum, and % 24 carries the scale past
        // midnight: 26 becomes 02.
        const int hourOfDay = static_cast<int>(std::lround(scene.startHourOfDay + h)) % 24;
        if (hourOfDay % static_cast<int>(labelEvery) != 0) continue;
        painter.setPen(colours.text);
        const QString label = QString::asprintf("%02d", hourOfDay);
        painter.drawText(QPointF(x - metrics.horizontalAdvance(label) / 2, l.axisHeight - 6), label);
    }

    for (int s = 0; s < static_cast<int>(scene.strips.size()); ++s) {
        const TimelineStrip& strip = scene.strips[s];
        const double top = l.stripTop(s);
        painter.setPen(QPen(colours.grid, 1));
        painter.drawLine(QPointF(0, top + l.stripHeight), QPointF(size.width(), top + l.stripHeight));
        painter.setPen(colours.text);
        const QString name = metrics.elidedText(QString::fromStdString(strip.name), Qt::ElideRight, l.labelWidth - 8);
        painter.drawText(QRectF(4, top, l.labelWidth - 8, l.stripHeight), Qt::AlignVCenter | Qt::AlignLeft, name);
        for (const TimelineBar& bar : strip.bars) {
            const TimelineRect r = timelineBarRect(l, scene, s, bar);
            const QRectF rect(r.x, r.y, r.w, r.h);
            // Reset for each bar, since a selected one leaves its outline pen behind.
            painter.setPen(Qt::NoPen);
            painter.setBrush(timelineBarColour(bar.highestDeg));
            painter.drawRoundedRect(rect, 2, 2);
            if (bar.visible) {
                painter.setBrush(colours.visibleMark);
                // At most a third of the bar, so that a low bar still shows its colour: one 6 high
                // gets a cap of 2.
                painter.drawRect(QRectF(r.x, r.y, r.w, std::min(3.0, r.h / 3)));
            }
            if (bar.selected) {
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(colours.selection, 2));
                painter.drawRoundedRect(rect.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
            }
        }
    }

    const double nowX = l.xOf(scene.nowHours, scene.hours);
    painter.setPen(QPen(colours.now, 2));
    painter.drawLine(QPointF(nowX, l.axisHeight - 4), QPointF(nowX, bottom));
    painter.restore();
}

}  // namespace orbilo
