#include "store/record_file.h"

#include <algorithm>

#include "store/byte_io.h"
#include "store/file_io.h"

namespace orbilo {

int readRecordFile(const std::string& path, int16_t version, size_t recordSize, std::vector<uint8_t>& bytes,
                   FileDamage* damage, int* otherVersion) {
    FileDamage ignored = FileDamage::None;
    FileDamage& found = damage ? *damage : ignored;
    found = FileDamage::None;
    if (!readFileBytes(path, bytes, kRecordFileHeaderSize)) return -1;  // missing (or nothing to keep)
    ByteReader header(bytes);
    int16_t fileVersion = 0;
    if (!header.i16(fileVersion)) {
        if (!bytes.empty()) found = FileDamage::Unreadable;
        return -1;
    }
    if (fileVersion != version) {
        found = FileDamage::OtherVersion;
        if (otherVersion) *otherVersion = fileVersion;
        return -1;
    }
    int16_t announced = 0;
    if (!header.i16(announced) || announced < 0) {
        found = FileDamage::Unreadable;
        return 0;
    }
    if (announced == 0) return 0;

    const size_t wanted = kRecordFileHeaderSize + recordSize * static_cast<size_t>(announced);
    if (!readFileBytes(path, bytes, wanted) || bytes.size() < kRecordFileHeaderSize) {
        found = FileDamage::Unreadable;
        return 0;
    }
    const size_t complete = (bytes.size() - kRecordFileHeaderSize) / recordSize;
    if (complete < static_cast<size_t>(announced)) found = complete == 0 ? FileDamage::Unreadable : FileDamage::Partial;
    return static_cast<int>(std::min<size_t>(complete, static_cast<size_t>(announced)));
}

}  // namespace orbilo
