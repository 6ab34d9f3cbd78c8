#pragma once
// Pictures written to files the way the data files are: into a temporary
// file beside the target, renamed over it when complete, so that a failed
// write (a full disk) leaves neither part of a picture nor a damaged older
// one.
#include <QImage>
#include <string>

namespace orbilo {

// Writes the image in the format named ("png", "jpg", "bmp", ...). Empty on
// success, else why it failed.
std::string writePictureFile(const QImage& image, const std::string& path, const char* format);

}  // namespace orbilo
