/*
 * Parses a land file into one shared point array and the pieces, rings and coastlines, that index
 * into it. The bytes hold a header, the point count of each outline with the rings first, then all
 * points as longitude and latitude in hundredths of a degree. The file's length is checked against
 * the header before the outlines are read, which is why the later reads go untested.
 * loadLandOutlines takes in the whole file first and puts the path before any reason for refusal.
 */
#include "tracking/land_outlines.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <numbers>

#include "store/byte_io.h"

namespace orbilo {

namespace {

constexpr char kMagic[6] = {'O', 'B', 'L', 'A', 'N', 'D'};
constexpr int16_t kVersion = 1;
// Six bytes of magic, two of version and three counts of four bytes each.
constexpr size_t kHeaderSize = 20;
constexpr int16_t kMaxLatitude = 9000;  // hundredths of a degree
constexpr double kHundredthRad = std::numbers::pi / 18000.0;

// A negative count turns into a huge one, -1 into 4294967295, so the size checks see far too many
// instead of a small number.
uint32_t asCount(int32_t v) { return static_cast<uint32_t>(v); }

LandRead refused(std::string why) {
    LandRead r;
    r.error = std::move(why);
    return r;
}

}  // namespace

LandRead readLandOutlines(std::span<const uint8_t> bytes) {
    ByteReader in(bytes.data(), bytes.size());
    char magic[6] = {};
    int16_t version = 0;
    int32_t rings = 0, lines = 0, points = 0;
    if (!in.bytes(magic, sizeof magic) || !std::equal(magic, magic + 6, kMagic)) return refused("not a land outline file");
    if (!in.i16(version) || version != kVersion)
        return refused("land outline file of version " + std::to_string(version) + ", not 1");
    if (!in.i32(rings) || !in.i32(lines) || !in.i32(points)) return refused("land outline file cut short");

    // Every size is checked against what the file holds before anything is
    // allocated, so a damaged count cannot ask for gigabytes.
    const uint64_t pieces = uint64_t{asCount(rings)} + asCount(lines);
    // Two rings, one coastline and 10 points make 20 + 4 * 3 + 4 * 10 = 72 bytes. The sum is taken
    // in 64 bits, where three 32-bit counts cannot overflow it.
    const uint64_t expected = kHeaderSize + 4 * pieces + 4 * uint64_t{asCount(points)};
    if (expected != bytes.size())
        return refused(expected > bytes.size() ? "land outline file cut short"
                                               : "land outline file longer than its counts say");

    LandRead r;
    LandOutlines& land = r.land;
    uint64_t total = 0;
    for (uint64_t i = 0; i < pieces; ++i) {
        int32_t n = 0;
        in.i32(n);
        const bool isRing = i < asCount(rings);
        if (asCount(n) < (isRing ? 3u : 2u))
            return refused(isRing ? "land outline file with a ring of fewer than 3 points"
                                  : "land outline file with a coastline of fewer than 2 points");
        (isRing ? land.rings_ : land.coastlines_).push_back({total, asCount(n)});
        total += asCount(n);
    }
    // Keeps every piece inside points_; otherwise ring() or coastline() could hand out a span past
    // its end.
    if (total != asCount(points)) return refused("land outline file whose outlines do not add up to its points");

    land.points_.reserve(total);
    for (uint64_t i = 0; i < total; ++i) {
        int16_t lon = 0, lat = 0;
        in.i16(lon);
        in.i16(lat);
        // refused() builds a fresh result, so the outlines gathered so far are dropped with r.
        if (lat < -kMaxLatitude || lat > kMaxLatitude) return refused("land outline file with a latitude past a pole");
        land.points_.push_back({lon * kHundredthRad, lat * kHundredthRad});
    }
    return r;
}

LandRead loadLandOutlines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return refused("cannot open " + path);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return refused("cannot read " + path);
    LandRead r = readLandOutlines(bytes);
    if (!r.ok()) r.error = path + ": " + r.error;
    return r;
}

}  // namespace orbilo
