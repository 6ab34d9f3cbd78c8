#pragma once
// An off-screen drawing surface in the display's format (32-bit RGB), with
// the drawing operations the pages compose their pictures from. Like a
// device context it keeps a selected pen, font, text colour and text
// background colour, and a current point for lines.
//
// Block operations take the target position, the block's size and the
// position in the source, and are clipped to both surfaces.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "ui/draw/palette.h"
#include "ui/draw/pixel_rect.h"

namespace orbilo {

inline QColor qColourOf(const PaletteColour& c) { return QColor(c.red, c.green, c.blue); }

struct Pen {
    QColor colour = Qt::black;
    int width = 1;
};

enum class TextAlign { Left, Centre };

// The system's window background colour, behind the pages' own text.
QColor windowBackgroundColour();

// A one-bit mask image: bit 1 (white) marks a transparent pixel, bit 0
// (black) an opaque one. A new mask is all 0.
QImage makeMask(int width, int height);
// The mask's bit at (x, y); outside the mask, 1.
bool maskBit(const QImage& mask, int x, int y);

class Surface {
public:
    Surface() = default;
    // A black surface of the given size.
    Surface(int width, int height);
    // Wraps an image, converted to the display's format.
    explicit Surface(const QImage& image);

    bool isNull() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }
    QRgb pixel(int x, int y) const { return image_.pixel(x, y); }

    void fill(const PixelRect& r, const QColor& colour);
    // Fills with the colour of the system's window background.
    void fillWindowBackground(const PixelRect& r);

    void copy(int x, int y, int w, int h, const Surface& source, int sx = 0, int sy = 0);
    // Bitwise AND / OR of the source's RGB into this surface.
    void andBlock(int x, int y, int w, int h, const Surface& source, int sx = 0, int sy = 0);
    void orBlock(int x, int y, int w, int h, const Surface& source, int sx = 0, int sy = 0);
    // AND of a one-bit mask: where the mask is 1 (white) the target stays,
    // where it is 0 (black) the target turns black.
    void andMask(int x, int y, int w, int h, const QImage& mask, int sx = 0, int sy = 0);
    // Copy through a one-bit mask: where the mask is 0 the source is taken,
    // where it is 1, and outside the mask, black is written.
    void maskedCopy(int x, int y, int w, int h, const Surface& source, const QImage& mask, int sx = 0, int sy = 0);

    // Selects a solid pen and returns the one it replaces.
    Pen selectPen(const Pen& pen);
    void moveTo(int x, int y);
    // A line from the current point with the selected pen; (x, y) becomes the
    // current point.
    void lineTo(int x, int y);
    // Many separate lines with the selected pen, shifted by (dx, dy), in one
    // go; the current point stays. Wide lines end square rather than round,
    // which keeps hundreds of them quick to draw.
    void drawLines(const std::vector<PixelLine>& lines, int dx = 0, int dy = 0);

    QFont selectFont(const QFont& font);
    void setTextColour(const QColor& colour) { textColour_ = colour; }
    void setTextBackground(const QColor& colour) { textBackground_ = colour; }
    // Text with its top-left corner at (x, y), over its extent filled with
    // the text background colour.
    void textAt(int x, int y, const QString& text);
    // Text at the top of the box, left-aligned or centred, clipped to the box.
    void textInBox(const PixelRect& box, const QString& text, TextAlign align);
    // Width and height of a text in the selected font.
    QSize textSize(const QString& text) const;

    // The outline of r: top and left edges in one colour, bottom and right
    // edges, inside r, in the other.
    void frame3d(const PixelRect& r, const QColor& topLeft, const QColor& bottomRight);
    void invert(const PixelRect& r);

private:
    void drawText(int x, int y, const QString& text, const PixelRect* clip);
    template <typename Combine>
    void combine(int x, int y, int w, int h, const Surface& source, int sx, int sy, Combine op);

    QImage image_;
    Pen pen_;
    int penX_ = 0;
    int penY_ = 0;
    std::optional<QFont> font_;  // until one is selected, defaultFont()
    QColor textColour_ = Qt::black;
    QColor textBackground_ = Qt::white;
};

}  // namespace orbilo
