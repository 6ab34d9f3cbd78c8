/*
 * Reads a file of equal-sized records and judges its state. readRecordFile() checks the header,
 * then countRecords() compares the announced count with the whole records in the body; decoding
 * them from the bytes is left to the caller.
 */
#include "store/record_file.h"

#include <algorithm>

#include "store/byte_io.h"

namespace orbilo {

RecordCount countRecords(size_t bodyBytes, size_t recordSize, long announced, size_t maxRecords) {
    RecordCount count;
    // With 100-byte records, a body of 250 bytes holds 2: announced as 3 that is Partial,
    // announced as 2 the 50 bytes left over make it WrongCount.
    count.complete = std::min(bodyBytes / recordSize, maxRecords);
    const long complete = static_cast<long>(count.complete);
    // A negative count fails this test and the next, and so ends as WrongCount.
    if (announced > 0 && complete == 0) count.damage = FileDamage::Unreadable;
    else if (complete < announced) count.damage = FileDamage::Partial;
    else if (complete != announced || bodyBytes != count.complete * recordSize) count.damage = FileDamage::WrongCount;
    return count;
}

RecordFileRead readRecordFile(const std::string& path, int16_t version, size_t recordSize, size_t maxRecords,
                              std::vector<uint8_t>& bytes) {
    RecordFileRead result;
    // One byte more than the most a file may hold tells a longer one.
    result.read = readFileBytes(path, bytes, kRecordFileHeaderSize + recordSize * maxRecords + 1);
    if (!result.read || bytes.empty()) return result;  // missing, not readable, or nothing to keep
    ByteReader header(bytes);
    int16_t fileVersion = 0;
    int16_t announced = 0;
    if (!header.i16(fileVersion)) {
        result.damage = FileDamage::Unreadable;
        return result;
    }
    if (fileVersion != version) {
        result.damage = FileDamage::OtherVersion;
        result.otherVersion = fileVersion;
        return result;
    }
    if (!header.i16(announced)) {
        result.damage = FileDamage::Unreadable;
        result.records = 0;
        return result;
    }
    // Both header words were read, so the size is at least 4 and the subtraction cannot wrap.
    const RecordCount count = countRecords(bytes.size() - kRecordFileHeaderSize, recordSize, announced, maxRecords);
    result.records = static_cast<int>(count.complete);
    result.damage = count.damage;
    return result;
}

}  // namespace orbilo
