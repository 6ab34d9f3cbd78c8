#pragma once
// A drawn list row to look at pixel by pixel.
#include <QColor>
#include <set>

#include "ui/draw/surface.h"
#include "ui/support/shell_qt_app.h"

namespace orbilo::test {

struct RowPicture : UsesQtApp {
    RowPicture(int width, int height) : surface(width, height) {}
    QColor at(int x, int y) const { return QColor(surface.pixel(x, y)); }
    // The colours found inside a rectangle.
    std::set<QRgb> coloursIn(int left, int top, int right, int bottom) const {
        std::set<QRgb> found;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) found.insert(surface.pixel(x, y) & 0xFFFFFF);
        return found;
    }
    Surface surface;
};

}  // namespace orbilo::test
