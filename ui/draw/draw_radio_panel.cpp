/*
 * Paints the radio panel as a column of texts and a dial, side by side when wide and stacked when
 * narrow. layOutTexts sends the scene through a TextColumn, whose y position moves down by the
 * height of what it lays out, with or without a painter. radioPanelHeight runs it without one to
 * measure and drawRadioPanel with one to paint, so both must pass the same text width or the
 * height will not fit the picture. dialSide and keyHeight settle the dial's share, and drawDial
 * places its marks with dialPoint's polar projection.
 */
#include "ui/draw/draw_radio_panel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbilo {

namespace {

constexpr int kPad = 10;
constexpr int kGap = 6;
constexpr int kDialMin = 150, kDialMax = 260;
constexpr int kTwoColumns = 470;  // narrower than this, the dial goes below the texts

const QColor kSatellite(230, 170, 0);
const QColor kAntenna(20, 150, 70);
const QColor kTarget(200, 40, 40);

QFont sansFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont monoFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

QColor toneColour(StatusTone tone) {
    switch (tone) {
    case StatusTone::Idle: return QColor(140, 140, 140);
    case StatusTone::Busy: return QColor(40, 120, 220);
    case StatusTone::Good: return QColor(30, 160, 60);
    case StatusTone::Warning: return QColor(220, 150, 0);
    case StatusTone::Bad: return QColor(210, 40, 40);
    }
    return Qt::gray;
}

// Lays the texts out from the top: draws them when a painter is given, and
// returns the height used either way.
class TextColumn {
public:
    // p may be null, to measure only. The palette is kept by reference and must outlive the
    // column.
    TextColumn(QPainter* p, int left, int top, int width, const QPalette& palette)
        : p_(p), left_(left), y_(top), width_(width), palette_(palette) {}

    int y() const { return y_; }
    void skip(int pixels) { y_ += pixels; }

    // A line of text, or with wrap as many lines as it needs.
    void line(const QString& text, const QFont& font, const QColor& colour, int indent = 0, bool wrap = false) {
        const QFontMetrics m(font);
        QRect box(left_ + indent, y_, width_ - indent, m.height());
        // Measured at the width the text is drawn at, so that both break the lines at the same
        // places.
        if (wrap) box.setHeight(m.boundingRect(QRect(0, 0, box.width(), 1000), Qt::TextWordWrap, text).height());
        if (p_) {
            p_->setFont(font);
            p_->setPen(colour);
            if (wrap) p_->drawText(box, Qt::AlignLeft | Qt::TextWordWrap, text);
            else p_->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, m.elidedText(text, Qt::ElideRight, box.width()));
        }
        y_ += box.height();
    }

    // A text that wraps, on a tinted band.
    void band(const QString& text, const QFont& font, const QColor& fill) {
        const QFontMetrics m(font);
        // The 12 and 8 are twice the 6 and 4 pixels of padding that adjusted() takes off below;
        // change them together, or the text wraps differently from how it was measured.
        const QRect bounds = m.boundingRect(QRect(0, 0, width_ - 12, 1000), Qt::TextWordWrap, text);
        const QRect box(left_, y_, width_, bounds.height() + 8);
        if (p_) {
            p_->setPen(Qt::NoPen);
            p_->setBrush(fill);
            p_->drawRoundedRect(box, 4, 4);
            p_->setFont(font);
            p_->setPen(Qt::black);
            p_->drawText(box.adjusted(6, 4, -6, -4), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        y_ += box.height();
    }

    // One frequency: its label, then the satellite's, the ground's and the
    // radio's values in columns, those that do not fit on the line below.
    void frequency(const PanelFrequency& f) {
        const QFont label = sansFont(13, true), value = monoFont(13);
        const QFontMetrics m(value);
        const int labelWidth = 74;
        // Columns as wide as a frequency of four digits of MHz needs.
        const int columns[] = {m.horizontalAdvance("1296.000 000 MHz") + 12,
                               m.horizontalAdvance("send 1296.000 000 MHz") + 12, 0};
        if (p_) {
            p_->setPen(palette_.color(QPalette::WindowText));
            p_->setFont(label);
            p_->drawText(QRect(left_, y_, labelWidth, m.height()), Qt::AlignLeft | Qt::AlignVCenter, q(f.label));
        }
        int x = left_ + labelWidth;
        const std::string* parts[] = {&f.satellite, &f.ground, &f.radio};
        for (int i = 0; i < 3; ++i) {
            const std::string* part = parts[i];
            // An empty value takes no column, so the next one moves left into its place.
            if (part->empty()) continue;
            const int width = m.horizontalAdvance(q(*part));
            // A value that would cross the right edge starts a new row, unless it is the first in
            // its row, where moving down would gain nothing. With a width of 300, a first column
            // of 120 puts x at 74 + 120 = 194; a second value 130 wide would end at 324, so it
            // goes back to 74, one row down.
            if (x > left_ + labelWidth && x + width > left_ + width_) {
                x = left_ + labelWidth;
                // Outside the painter test, because measuring has to count the extra row too.
                y_ += m.height();
            }
            if (p_) {
                p_->setFont(value);
                p_->setPen(part == &f.radio ? kAntenna.darker(110) : palette_.color(QPalette::WindowText));
                p_->drawText(QPoint(x, y_ + m.ascent()), q(*part));
            }
            // The fixed widths line the columns up between frequencies; a wider value pushes the
            // next one on instead of running into it. The last column has 0 since nothing follows
            // it.
            x += std::max(columns[i], width + 12);
        }
        y_ += m.height() + 2;
    }

    void passband(const PanelPassband& band) {
        const QFont font = sansFont(11);
        const QFontMetrics m(font);
        const int barTop = y_ + m.height() + 2, barHeight = 10;
        if (p_) {
            const QRect bar(left_, barTop, width_, barHeight);
            p_->setPen(palette_.color(QPalette::Mid));
            p_->setBrush(palette_.color(QPalette::Base));
            p_->drawRoundedRect(bar, 3, 3);
            // position is a fraction of the bar's width: with the bar at 10 and 400 wide, 0.25
            // puts the marker at 110.
            const double x = bar.left() + band.position * bar.width();
            p_->setPen(QPen(kTarget, 3));
            p_->drawLine(QPointF(x, barTop - 3), QPointF(x, barTop + barHeight + 3));
            p_->setFont(font);
            p_->setPen(palette_.color(QPalette::WindowText));
            const QString title = QStringLiteral("Passband") + (band.inverting ? " (inverting)" : "");
            p_->drawText(QRect(left_, y_, width_, m.height()), Qt::AlignHCenter, title);
            p_->drawText(QRect(left_, y_, width_, m.height()), Qt::AlignLeft, q(band.low));
            p_->drawText(QRect(left_, y_, width_, m.height()), Qt::AlignRight, q(band.high));
        }
        // The marker reaches 3 pixels below the bar, so the 4 keeps the next text clear of it.
        y_ = barTop + barHeight + 4;
    }

    void status(const PanelStatus& s) {
        const QFont title = sansFont(13, true), text = sansFont(13);
        const QFontMetrics m(title);
        if (p_) {
            p_->setPen(Qt::NoPen);
            p_->setBrush(toneColour(s.tone));
            p_->drawEllipse(QPointF(left_ + 6, y_ + m.height() / 2.0), 5, 5);
            p_->setPen(palette_.color(QPalette::WindowText));
            p_->setFont(title);
            // Measured with the trailing space but drawn without it, which leaves the gap before
            // the status text.
            const int titleWidth = m.horizontalAdvance(q(s.title) + ": ");
            p_->drawText(QPoint(left_ + 16, y_ + m.ascent()), q(s.title) + ":");
            p_->setFont(text);
            const QFontMetrics tm(text);
            const QRect box(left_ + 16 + titleWidth, y_, width_ - 16 - titleWidth, m.height());
            p_->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, tm.elidedText(q(s.text), Qt::ElideRight, box.width()));
        }
        y_ += m.height() + 1;
    }

private:
    QPainter* p_;
    int left_, y_, width_;
    const QPalette& palette_;
};

// The side of the square dial. Beside the texts it is a quarter of the width, held between 140 and
// 260: 500 gives 125, raised to 140, and 800 gives 200. Below them it takes the width less the
// padding, held between 150 and 260: 200 gives 180.
int dialSide(int width) {
    if (width >= kTwoColumns) return std::clamp(width / 4, kDialMin - 10, kDialMax);
    return std::clamp(width - 2 * kPad, kDialMin, kDialMax);
}

// The texts from the top; returns their height.
int layOutTexts(QPainter* p, int left, int top, int width, const RadioPanelScene& s, const QPalette& palette) {
    TextColumn c(p, left, top, width, palette);
    const QColor text = palette.color(QPalette::WindowText);
    QColor faint = text;
    faint.setAlphaF(0.65);
    c.line(q(s.heading), sansFont(16, true), text);
    c.skip(kGap);
    // An absent warning or passband takes its gap along with it, so the height depends on the
    // scene as well as on the width.
    if (!s.warning.empty()) {
        c.band(q(s.warning), sansFont(12), QColor(255, 214, 120));
        c.skip(kGap);
    }
    for (const PanelFrequency& f : s.frequencies) c.frequency(f);
    if (!s.lookText.empty()) c.line(q(s.lookText), sansFont(12), faint, 0, true);
    if (s.passband) {
        c.skip(kGap);
        c.passband(*s.passband);
    }
    c.skip(kGap + 4);
    c.status(s.radio);
    for (const std::string& command : s.radioCommands) c.line(q(command), monoFont(11), faint, 16, true);
    c.skip(kGap + 4);
    c.status(s.rotator);
    if (!s.rotatorStep.empty()) c.line(q(s.rotatorStep), sansFont(12), text, 16, true);
    if (!s.rotatorPosition.empty()) c.line(q(s.rotatorPosition), sansFont(12), text, 16, true);
    if (!s.rotatorLimits.empty()) c.line(q(s.rotatorLimits), sansFont(11), faint, 16, true);
    for (const std::string& command : s.rotatorCommands) c.line(q(command), monoFont(11), faint, 16, true);
    return c.y() - top;
}

// A point of the dial: elevation 90° in the middle, the horizon at the rim.
QPointF dialPoint(const QPointF& centre, double radius, const PanelDirection& d) {
    // The distance from the centre shrinks evenly as elevation grows, and an elevation below 0
    // stays on the rim. With a radius of 90, elevation 30 gives r = 60, and azimuth 90 then lands
    // 60 to the right of the centre. The cosine is subtracted because y grows downwards and north
    // is up.
    const double r = radius * (90.0 - std::clamp(d.elDeg, 0.0, 90.0)) / 90.0;
    const double a = d.azDeg * std::numbers::pi / 180.0;
    return {centre.x() + r * std::sin(a), centre.y() - r * std::cos(a)};
}

void drawDial(QPainter& p, const QRect& box, const PanelDial& dial, const QPalette& palette) {
    const QFont letters = sansFont(11, true);
    const QFontMetrics m(letters);
    // Leaves a ring one letter line high outside the rim for the compass letters.
    const double radius = box.width() / 2.0 - m.height() - 2;
    const QPointF centre(box.left() + box.width() / 2.0, box.top() + box.width() / 2.0);
    p.setPen(QPen(palette.color(QPalette::Mid), 1.2));
    p.setBrush(palette.color(QPalette::Base));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
    for (const double el : {30.0, 60.0}) {
        const double r = radius * (90.0 - el) / 90.0;
        p.drawEllipse(centre, r, r);
    }
    p.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
    p.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
    p.setFont(letters);
    p.setPen(palette.color(QPalette::WindowText));
    const std::pair<const char*, double> compass[] = {{"N", 0}, {"E", 90}, {"S", 180}, {"W", 270}};
    for (const auto& [letter, az] : compass) {
        // Elevation 0 on a slightly larger circle puts the letter's middle just outside the rim.
        const QPointF at = dialPoint(centre, radius + m.height() / 2.0 + 1, {az, 0.0});
        p.drawText(QRectF(at.x() - 10, at.y() - 10, 20, 20), Qt::AlignCenter, letter);
    }
    // Target, antenna, satellite: later marks cover earlier ones. The target is an open ring of
    // radius 7, wider than the antenna's 4 and the satellite's 5.5, so it still shows when all
    // three point the same way.
    if (dial.target) {
        p.setPen(QPen(kTarget, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(dialPoint(centre, radius, *dial.target), 7, 7);
    }
    if (dial.antenna) {
        const QPointF tip = dialPoint(centre, radius, *dial.antenna);
        p.setPen(QPen(kAntenna, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, tip);
        p.setBrush(kAntenna);
        p.drawEllipse(tip, 4, 4);
    }
    if (dial.satellite) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kSatellite);
        p.drawEllipse(dialPoint(centre, radius, *dial.satellite), 5.5, 5.5);
    }
    // The key below.
    const QFont keyFont = sansFont(11);
    const QFontMetrics km(keyFont);
    p.setFont(keyFont);
    int x = box.left();
    // The key hangs below the square box, so callers must leave keyHeight() more than the box's
    // side.
    const int y = box.top() + box.width() + 4;
    const std::pair<QColor, const char*> keys[] = {{kSatellite, "satellite"}, {kAntenna, "antenna"}, {kTarget, "sent"}};
    for (const auto& [colour, name] : keys) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(x + 5, y + km.height() / 2.0), 4, 4);
        p.setPen(palette.color(QPalette::WindowText));
        p.drawText(QPoint(x + 12, y + km.ascent()), name);
        x += 12 + km.horizontalAdvance(name) + 10;
    }
}

// Must use the font size of drawDial's key; the 6 covers the 4 pixels above it and 2 below.
int keyHeight() { return QFontMetrics(sansFont(11)).height() + 6; }

}  // namespace

// Mirrors drawRadioPanel: a change to the split or the padding in one has to be made in the other.
int radioPanelHeight(const RadioPanelScene& scene, int width) {
    const int dial = dialSide(width) + keyHeight();
    if (width >= kTwoColumns) {
        // Three pads: left, between the columns and right. At a width of 800 the dial has 200,
        // which leaves 800 - 30 - 200 = 570 for the texts. The default palette will do, since
        // colours do not affect heights, and the temporary lives until the call returns.
        const int texts = layOutTexts(nullptr, kPad, kPad, width - 3 * kPad - dialSide(width), scene, QPalette());
        return std::max(texts, dial) + 2 * kPad;
    }
    // Stacked, the heights add up, with a pad above the texts, one between and one below the key.
    return layOutTexts(nullptr, kPad, kPad, width - 2 * kPad, scene, QPalette()) + dial + 3 * kPad;
}

void drawRadioPanel(QPainter& p, const QRect& area, const RadioPanelScene& scene, const QPalette& palette) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(area, palette.color(QPalette::Window));
    const int width = area.width();
    const int side = dialSide(width);
    if (width >= kTwoColumns) {
        layOutTexts(&p, area.left() + kPad, area.top() + kPad, width - 3 * kPad - side, scene, palette);
        drawDial(p, QRect(area.right() - kPad - side, area.top() + kPad, side, side), scene.dial, palette);
    } else {
        const int used = layOutTexts(&p, area.left() + kPad, area.top() + kPad, width - 2 * kPad, scene, palette);
        drawDial(p, QRect(area.left() + (width - side) / 2, area.top() + 2 * kPad + used, side, side), scene.dial,
                 palette);
    }
    p.restore();
}

}  // namespace orbilo
