#pragma once
// One satellite of the satellite database: its name, its element set and the
// user's selection flag. 144 bytes, stored little-endian in "obSatDB.dat".
#include <cstddef>
#include <cstdint>

#include "engine/element_set.h"
#include "store/byte_io.h"

namespace orbilo {

struct SatRecord {
    char name[24] = {};     // 8-bit text, NUL-terminated, at most 23 characters
    ElementSet elements;    // elements.noradId is the database key
    int32_t selected = 0;   // 1 selected by the user, 0 not
    uint8_t pad[4] = {};
};

static_assert(sizeof(SatRecord) == 144);
static_assert(offsetof(SatRecord, name) == 0);
static_assert(offsetof(SatRecord, elements) == 24);
static_assert(offsetof(SatRecord, elements) + offsetof(ElementSet, noradId) == 24);
static_assert(offsetof(SatRecord, elements) + offsetof(ElementSet, epochJd) == 48);
static_assert(offsetof(SatRecord, elements) + offsetof(ElementSet, meanMotion) == 120);
static_assert(offsetof(SatRecord, elements) + offsetof(ElementSet, revNumber) == 132);
static_assert(offsetof(SatRecord, selected) == 136);
static_assert(offsetof(SatRecord, pad) == 140);

constexpr size_t kSatRecordFileSize = 144;

// Field by field, padding written as zero.
void writeSatRecord(ByteWriter& out, const SatRecord& record);
// Reads 144 bytes; padding is ignored and the name is always NUL-terminated.
// False, leaving the record as it was, when fewer than 144 bytes remain.
bool readSatRecord(ByteReader& in, SatRecord& record);

}  // namespace orbilo
