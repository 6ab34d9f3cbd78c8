#pragma once
// One predicted pass: the satellite's catalogue number and nine samples from
// rise to set. 304 bytes, stored little-endian in "obPassDB.dat".
#include <cstddef>
#include <cstdint>

#include "engine/time_base.h"
#include "store/byte_io.h"

namespace orbilo {

struct PassSample {
    JulianDate time = 0.0;
    double elevation = 0.0;  // radians, never negative
    double azimuth = 0.0;    // radians from true north through east, 0..2 pi
    int32_t daylight = 0;    // 1 the observer's sky was not dark enough, 0 dark
    int32_t sunlit = 0;      // 1 the satellite was in sunlight, 0 in shadow
};

static_assert(sizeof(PassSample) == 32);
static_assert(offsetof(PassSample, time) == 0);
static_assert(offsetof(PassSample, elevation) == 8);
static_assert(offsetof(PassSample, azimuth) == 16);
static_assert(offsetof(PassSample, daylight) == 24);
static_assert(offsetof(PassSample, sunlit) == 28);

constexpr int kPassSamples = 9;

struct PassRecord {
    int32_t noradId = 0;
    uint8_t reserved1[4] = {};
    PassSample samples[kPassSamples];  // 0 start, 4 culmination when inside the pass, 8 end
    uint8_t reserved2[8] = {};
};

static_assert(sizeof(PassRecord) == 304);
static_assert(offsetof(PassRecord, noradId) == 0);
static_assert(offsetof(PassRecord, reserved1) == 4);
static_assert(offsetof(PassRecord, samples) == 8);
static_assert(offsetof(PassRecord, reserved2) == 296);

constexpr size_t kPassRecordFileSize = 304;

// Field by field, the reserved bytes written as zero.
void writePassRecord(ByteWriter& out, const PassRecord& record);
// Reads 304 bytes, ignoring the reserved ones. False, leaving the record
// as it was, when fewer than 304 bytes remain.
bool readPassRecord(ByteReader& in, PassRecord& record);

}  // namespace orbilo
