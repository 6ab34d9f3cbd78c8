#pragma once
// The shape shared by the satellite and pass files: an int16 version, an
// int16 record count N, then N records of one fixed size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/damaged_file.h"

namespace orbilo {

constexpr size_t kRecordFileHeaderSize = 4;

// Reads such a file into bytes (header included) and returns how many
// complete records follow the header: never more than the count announced,
// none for a negative count, only those the file holds in full when it is
// short. At most the announced records are read, so a bad file cannot make
// the read larger than its int16 count allows. -1 when the file cannot be
// read or its first word is not the version expected. When damage is given
// it says whether the file was whole (or missing or empty), read in part,
// not readable at all, or of another version (then in otherVersion).
int readRecordFile(const std::string& path, int16_t version, size_t recordSize, std::vector<uint8_t>& bytes,
                   FileDamage* damage = nullptr, int* otherVersion = nullptr);

}  // namespace orbilo
