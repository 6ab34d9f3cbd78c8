#include "passes/pass_record.h"

namespace orbilo {

void writePassRecord(ByteWriter& out, const PassRecord& record) {
    out.i32(record.noradId);
    out.zeros(sizeof record.reserved1);
    for (const PassSample& s : record.samples) {
        out.f64(s.time);
        out.f64(s.elevation);
        out.f64(s.azimuth);
        out.i32(s.daylight);
        out.i32(s.sunlit);
    }
    out.zeros(sizeof record.reserved2);
}

bool readPassRecord(ByteReader& in, PassRecord& record) {
    if (in.remaining() < kPassRecordFileSize) return false;
    record = PassRecord{};
    in.i32(record.noradId);
    in.skip(sizeof record.reserved1);
    for (PassSample& s : record.samples) {
        in.f64(s.time);
        in.f64(s.elevation);
        in.f64(s.azimuth);
        in.i32(s.daylight);
        in.i32(s.sunlit);
    }
    in.skip(sizeof record.reserved2);
    return in.ok();
}

}  // namespace orbilo
