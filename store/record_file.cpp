#include "store/record_file.h"

#include <algorithm>

#include "store/byte_io.h"
#include "store/file_io.h"

namespace orbilo {

int readRecordFile(const std::string& path, int16_t version, size_t recordSize, std::vector<uint8_t>& bytes) {
    if (!readFileBytes(path, bytes, kRecordFileHeaderSize)) return -1;
    ByteReader header(bytes);
    int16_t fileVersion = 0;
    if (!header.i16(fileVersion) || fileVersion != version) return -1;
    int16_t announced = 0;
    if (!header.i16(announced) || announced <= 0) return 0;

    const size_t wanted = kRecordFileHeaderSize + recordSize * static_cast<size_t>(announced);
    if (!readFileBytes(path, bytes, wanted) || bytes.size() < kRecordFileHeaderSize) return 0;
    const size_t complete = (bytes.size() - kRecordFileHeaderSize) / recordSize;
    return static_cast<int>(std::min<size_t>(complete, static_cast<size_t>(announced)));
}

}  // namespace orbilo
