/*
 * Decodes a bitmap file and copies it pixel by pixel into a 32-bit surface, assigning the caller's
 * surface only after the file has loaded.
 */
#include "ui/draw/display_image.h"

namespace orbilo {

Surface surfaceFromDib(const DibImage& dib) {
    if (dib.empty()) return Surface();
    QImage image(dib.width(), dib.height(), QImage::Format_RGB32);
    for (int y = 0; y < dib.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The top byte marks the pixel opaque. Both scanLine() and pixelRgb() count rows from the
        // top, so no flip is needed.
        for (int x = 0; x < dib.width(); ++x) row[x] = 0xFF000000 | dib.pixelRgb(x, y);
    }
    return Surface(image);
}

bool loadDisplayImage(const std::string& path, Surface& out) {
    DibImage dib;
    if (!dib.loadBmp(path)) return false;
    out = surfaceFromDib(dib);
    return true;
}

}  // namespace orbilo
