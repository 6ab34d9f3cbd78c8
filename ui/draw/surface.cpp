/*
 * Implements the drawing surface on a 32-bit QImage. Block operations clip their rectangles with
 * clipBlock and then work on the scan lines directly, while fills, lines and text go through a
 * short-lived QPainter. Because no painter outlives its call, the selected pen, font, colours and
 * current point are kept in the surface and applied again each time. Drawing on a null surface
 * does nothing, though the selections and the current point still change.
 */
#include "ui/draw/surface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <algorithm>

#include "ui/draw/fonts.h"

namespace orbilo {

namespace {

// The alpha byte of a pixel. Format_RGB32 expects it to be 0xFF, so the pixel loops below OR it
// into what they write.
constexpr QRgb kOpaque = 0xFF000000;

// Built from width and height because QRect's two-corner form would count the right and bottom
// edges as inside.
QRect toQRect(const PixelRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// A block of w x h pixels from (sx, sy) of a source to (x, y) of a target,
// cut to what lies inside both. False when nothing is left.
struct Block {
    int x, y, w, h, sx, sy;
};

bool clipBlock(Block& b, int targetW, int targetH, int sourceW, int sourceH) {
    // Cutting the start of one side moves the other side by the same amount, so pixels keep their
    // partners: to = -5, from = 0, len = 20 becomes to = 0, from = 5, len = 15. The length may end
    // up negative, which the final test rejects.
    auto clipAxis = [](int& to, int& from, int& len, int toSize, int fromSize) {
        if (to < 0) from -= to, len += to, to = 0;
        if (from < 0) to -= from, len += from, from = 0;
        len = std::min({len, toSize - to, fromSize - from});
    };
    clipAxis(b.x, b.sx, b.w, targetW, sourceW);
    clipAxis(b.y, b.sy, b.h, targetH, sourceH);
    return b.w > 0 && b.h > 0;
}

}  // namespace

QColor windowBackgroundColour() {
    // The palette is asked for only when an application object exists; without one the colour is
    // white.
    return QGuiApplication::instance() ? QGuiApplication::palette().color(QPalette::Window) : QColor(Qt::white);
}

QImage makeMask(int width, int height) {
    QImage mask(width, height, QImage::Format_MonoLSB);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // A new QImage holds undefined pixels, so the fill is what makes the mask start out opaque.
    mask.fill(0);
    return mask;
}

bool maskBit(const QImage& mask, int x, int y) {
    // The range test also keeps pixelIndex from being called with a position outside the image.
    if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height()) return true;
    return mask.pixelIndex(x, y) == 1;
}

Surface::Surface(int width, int height) : image_(width, height, QImage::Format_RGB32) { image_.fill(Qt::black); }

Surface::Surface(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}

void Surface::fill(const PixelRect& r, const QColor& colour) {
    if (isNull()) return;
    QPainter painter(&image_);
    painter.fillRect(toQRect(r), colour);
}

void Surface::fillWindowBackground(const PixelRect& r) { fill(r, windowBackgroundColour()); }

template <typename Combine>
void Surface::combine(int x, int y, int w, int h, const Surface& source, int sx, int sy, Combine op) {
    // A reference to the source's pixels that stays as it is while this
    // surface is written, even when both are the same surface.
    const QImage from = source.image_;
    Block b{x, y, w, h, sx, sy};
    if (isNull() || from.isNull() || !clipBlock(b, width(), height(), from.width(), from.height())) return;
    for (int row = 0; row < b.h; ++row) {
        const QRgb* s = reinterpret_cast<const QRgb*>(from.constScanLine(b.sy + row)) + b.sx;
        // The non-const scanLine detaches an image that shares its pixels. When source and target
        // are the same surface, this gives image_ its own copy and leaves from with the old
        // pixels, so overlapping blocks copy correctly.
        QRgb* d = reinterpret_cast<QRgb*>(image_.scanLine(b.y + row)) + b.x;
        for (int i = 0; i < b.w; ++i) d[i] = op(d[i], s[i]) | kOpaque;
    }
}

void Surface::copy(int x, int y, int w, int h, const Surface& source, int sx, int sy) {
    combine(x, y, w, h, source, sx, sy, [](QRgb, QRgb s) { return s; });
}

// White in the source keeps the target's pixel and black clears it.
void Surface::andBlock(int x, int y, int w, int h, const Surface& source, int sx, int sy) {
    combine(x, y, w, h, source, sx, sy, [](QRgb d, QRgb s) { return d & s; });
}

// Black in the source keeps the target's pixel; over a black target the source's colour comes out
// unchanged.
void Surface::orBlock(int x, int y, int w, int h, const Surface& source, int sx, int sy) {
    combine(x, y, w, h, source, sx, sy, [](QRgb d, QRgb s) { return d | s; });
}

void Surface::andMask(int x, int y, int w, int h, const QImage& mask, int sx, int sy) {
    Block b{x, y, w, h, sx, sy};
    // Clipped to the mask's own size, so target pixels beyond the mask stay as they are, in line
    // with maskBit giving 1 there.
    if (isNull() || mask.isNull() || !clipBlock(b, width(), height(), mask.width(), mask.height())) return;
    for (int row = 0; row < b.h; ++row) {
        QRgb* d = reinterpret_cast<QRgb*>(image_.scanLine(b.y + row)) + b.x;
        for (int i = 0; i < b.w; ++i)
            if (!maskBit(mask, b.sx + i, b.sy + row)) d[i] = kOpaque;
    }
}

void Surface::maskedCopy(int x, int y, int w, int h, const Surface& source, const QImage& mask, int sx, int sy) {
    const QImage from = source.image_;
    Block b{x, y, w, h, sx, sy};
    // Clipped to the source but not to the mask: with a mask smaller than the source, the pixels
    // past its edge are written black.
    if (isNull() || from.isNull() || !clipBlock(b, width(), height(), from.width(), from.height())) return;
    for (int row = 0; row < b.h; ++row) {
        const QRgb* s = reinterpret_cast<const QRgb*>(from.constScanLine(b.sy + row)) + b.sx;
        QRgb* d = reinterpret_cast<QRgb*>(image_.scanLine(b.y + row)) + b.x;
        for (int i = 0; i < b.w; ++i) d[i] = maskBit(mask, b.sx + i, b.sy + row) ? kOpaque : (s[i] | kOpaque);
    }
}

// Callers hand the returned pen back to selectPen when they finish, which restores the earlier
// state.
Pen Surface::selectPen(const Pen& pen) {
    const Pen previous = pen_;
    pen_ = pen;
    return previous;
}

void Surface::moveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Surface::lineTo(int x, int y) {
    if (!isNull()) {
        QPainter painter(&image_);
        // Round caps fill the notch where two successive wide lines meet at an angle.
        painter.setPen(QPen(pen_.colour, pen_.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(penX_, penY_, x, y);
    }
    moveTo(x, y);
}

void Surface::drawLines(const std::vector<PixelLine>& lines, int dx, int dy) {
    if (isNull() || lines.empty()) return;
    QPainter painter(&image_);
    painter.setPen(QPen(pen_.colour, pen_.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (const PixelLine& line : lines)
        painter.drawLine(line.from.x + dx, line.from.y + dy, line.to.x + dx, line.to.y + dy);
}

QFont Surface::selectFont(const QFont& font) {
    // Before the first selection this returns defaultFont(), so the result can be handed back like
    // any other font.
    const QFont previous = font_.value_or(defaultFont());
    font_ = font;
    return previous;
}

QSize Surface::textSize(const QString& text) const {
    // Uses the same font and metrics as drawText, so centring agrees with the extent that is
    // painted.
    const QFontMetrics metrics(font_.value_or(defaultFont()));
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void Surface::drawText(int x, int y, const QString& text, const PixelRect* clip) {
    if (isNull()) return;
    const QFont font = font_.value_or(defaultFont());
    const QFontMetrics metrics(font);
    QPainter painter(&image_);
    // The clip is set before the background fill, so it cuts both the fill and the letters.
    if (clip) painter.setClipRect(toQRect(*clip));
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), textBackground_);
    painter.setFont(font);
    painter.setPen(textColour_);
    // QPainter places text by its baseline, so the ascent is added to turn the top edge y into
    // one.
    painter.drawText(x, y + metrics.ascent(), text);
}

void Surface::textAt(int x, int y, const QString& text) { drawText(x, y, text, nullptr); }

void Surface::textInBox(const PixelRect& box, const QString& text, TextAlign align) {
    // A text wider than the box starts left of it and loses both ends: 120 pixels in a box of 100
    // starts at left - 10.
    const int x = align == TextAlign::Centre ? box.left + (box.width() - textSize(text).width()) / 2 : box.left;
    drawText(x, box.top, text, &box);
}

void Surface::frame3d(const PixelRect& r, const QColor& topLeft, const QColor& bottomRight) {
    // The top and left strips stop one pixel short, leaving the top-right and bottom-left corners
    // to the second colour.
    fill({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    fill({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

void Surface::invert(const PixelRect& r) {
    // Scan lines are written without a painter, so the rectangle is clipped by hand; on a null
    // surface the ranges are empty.
    const int left = std::max(r.left, 0), right = std::min(r.right, width());
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, height());
    for (int y = top; y < bottom; ++y) {
        QRgb* d = reinterpret_cast<QRgb*>(image_.scanLine(y));
        // Flips the colour bits and leaves the alpha byte alone; inverting the same rectangle
        // twice restores it.
        for (int x = left; x < right; ++x) d[x] ^= 0x00FFFFFF;
    }
}

}  // namespace orbilo
