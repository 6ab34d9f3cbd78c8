#pragma once
// Bitmap files turned into surfaces of the display's format, so that drawing
// them later is a plain block copy.
#include <string>

#include "ui/draw/dib_image.h"
#include "ui/draw/surface.h"

namespace orbilo {

// The image's pixels in a new surface of its size.
Surface surfaceFromDib(const DibImage& dib);

// Reads a bitmap file into `out`; false, with `out` unchanged, when the file
// cannot be read. The surface's size is the image's.
bool loadDisplayImage(const std::string& path, Surface& out);

}  // namespace orbilo
