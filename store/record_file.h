#pragma once
// The shape shared by the satellite and pass files: an int16 version, an
// int16 record count N, then N records of one fixed size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/damaged_file.h"
#include "store/file_io.h"

namespace orbilo {

constexpr size_t kRecordFileHeaderSize = 4;

// The records wholly present in a file's body of bodyBytes after a header
// announcing `announced` of them (at most maxRecords are taken), and whether
// the file is damaged: fewer than announced (Partial, or Unreadable when
// none is whole), or more, or a length that is no whole number of records
// (WrongCount). Every whole record counts, whatever the header says.
struct RecordCount {
    size_t complete = 0;
    FileDamage damage = FileDamage::None;
};
RecordCount countRecords(size_t bodyBytes, size_t recordSize, long announced, size_t maxRecords);

struct RecordFileRead {
    // Whole records after the header, to be loaded; -1 when there is
    // nothing to load: no file, a file that cannot be read, or another
    // version (whose number is then in otherVersion).
    int records = -1;
    FileDamage damage = FileDamage::None;
    int otherVersion = 0;
    FileRead read;
};

// Reads such a file into bytes (header included), at most maxRecords
// records of it.
RecordFileRead readRecordFile(const std::string& path, int16_t version, size_t recordSize, size_t maxRecords,
                              std::vector<uint8_t>& bytes);

}  // namespace orbilo
