// The land outline file from outside: any bytes are read without fault or
// refused with a reason; what is read keeps the promises of the outlines
// (enough points in each, latitudes on the globe) and holds exactly the
// file's numbers, so that it writes back to the same bytes.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "fuzz/fuzz_failure.h"
#include "store/byte_io.h"
#include "tracking/land_outlines.h"

using namespace orbilo;

namespace {

int16_t hundredths(double radians) { return static_cast<int16_t>(std::lround(radians * 18000.0 / std::numbers::pi)); }

std::vector<uint8_t> written(const LandOutlines& land) {
    ByteWriter out;
    out.bytes("OBLAND", 6);
    out.i16(1);
    out.i32(land.ringCount());
    out.i32(land.coastlineCount());
    out.i32(static_cast<int32_t>(land.pointCount()));
    for (int i = 0; i < land.ringCount(); ++i) out.i32(static_cast<int32_t>(land.ring(i).size()));
    for (int i = 0; i < land.coastlineCount(); ++i) out.i32(static_cast<int32_t>(land.coastline(i).size()));
    const auto points = [&](std::span<const MapPoint> outline) {
        for (const MapPoint& p : outline) {
            if (!(std::fabs(p.latitude) <= std::numbers::pi / 2)) fuzz::fuzzFailure("land: a latitude past a pole");
            out.i16(hundredths(p.longitude));
            out.i16(hundredths(p.latitude));
        }
    };
    for (int i = 0; i < land.ringCount(); ++i) {
        if (land.ring(i).size() < 3) fuzz::fuzzFailure("land: a ring of fewer than 3 points");
        points(land.ring(i));
    }
    for (int i = 0; i < land.coastlineCount(); ++i) {
        if (land.coastline(i).size() < 2) fuzz::fuzzFailure("land: a coastline of fewer than 2 points");
        points(land.coastline(i));
    }
    return out.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LandRead read = readLandOutlines({data, size});
    if (!read.ok()) {
        if (!read.land.empty()) fuzz::fuzzFailure("land: a refused file left outlines");
        return 0;
    }
    if (written(read.land) != std::vector<uint8_t>(data, data + size))
        fuzz::fuzzFailure("land: what was read does not write back to the same bytes");
    return 0;
}
