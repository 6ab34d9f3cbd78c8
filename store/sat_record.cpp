/*
 * Turns a satellite record into its 144 file bytes and back. One template lists the element fields
 * for both directions, so reading and writing cannot drift apart in order or width; the name, flag
 * and padding are handled around it.
 */
#include "store/sat_record.h"

namespace orbilo {

namespace {

// The fields in file order, for writing (E = const ElementSet) and reading.
template <typename Io, typename E>
void transferElementSet(Io& io, E& e) {
    io.i32(e.noradId);
    io.i16(e.launchYear);
    io.i16(e.launchNumber);
    io.bytes(e.launchPiece, sizeof e.launchPiece);
    io.i16(e.epochYear);
    io.pad(2);
    for (auto* v : {&e.epochDay, &e.epochJd, &e.meanMotionDot, &e.meanMotionDDot, &e.bstar, &e.inclination,
                    &e.raan, &e.eccentricity, &e.argPerigee, &e.meanAnomaly, &e.meanMotion})
        io.f64(*v);
    io.i16(e.elementSetNo);
    // Brings revNumber to offset 132 of the record: 24 + 16 + 88 + 2 + 2.
    io.pad(2);
    io.i32(e.revNumber);
}

}  // namespace

void writeSatRecord(ByteWriter& out, const SatRecord& record) {
    out.bytes(record.name, sizeof record.name);
    transferElementSet(out, record.elements);
    out.i32(record.selected);
    out.zeros(sizeof record.pad);
}

bool readSatRecord(ByteReader& in, SatRecord& record) {
    if (in.remaining() < kSatRecordFileSize) return false;
    record = SatRecord{};
    in.bytes(record.name, sizeof record.name);
    // A stored name filling all 24 bytes loses its last one.
    record.name[sizeof record.name - 1] = '\0';
    transferElementSet(in, record.elements);
    in.i32(record.selected);
    in.skip(sizeof record.pad);
    return in.ok();
}

}  // namespace orbilo
