#include "passes/pass_record.h"

namespace orbilo {

namespace {
// The fields in file order, for writing (R = const PassRecord) and reading.
template <typename Io, typename R>
void transferPassRecord(Io& io, R& record) {
    io.i32(record.noradId);
    io.pad(sizeof record.reserved1);
    for (auto& s : record.samples) {
        io.f64(s.time);
        io.f64(s.elevation);
        io.f64(s.azimuth);
        io.i32(s.daylight);
        io.i32(s.sunlit);
    }
    io.pad(sizeof record.reserved2);
}
}  // namespace

void writePassRecord(ByteWriter& out, const PassRecord& record) { transferPassRecord(out, record); }

bool readPassRecord(ByteReader& in, PassRecord& record) {
    if (in.remaining() < kPassRecordFileSize) return false;
    record = PassRecord{};
    transferPassRecord(in, record);
    return in.ok();
}

}  // namespace orbilo
