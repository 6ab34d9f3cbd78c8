/*
 * Encodes the image into memory first and then hands the finished bytes to replaceFileContents, so
 * an encoding failure returns its error text before the target file is touched.
 */
#include "ui/platform/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include "store/file_io.h"

namespace orbilo {

std::string writePictureFile(const QImage& image, const std::string& path, const char* format) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) return writer.errorString().toStdString();
    return replaceFileContents(path, reinterpret_cast<const uint8_t*>(encoded.constData()),
                               static_cast<size_t>(encoded.size()));
}

}  // namespace orbilo
