#include "store/sat_record.h"

namespace orbilo {

namespace {

void writeElementSet(ByteWriter& out, const ElementSet& e) {
    out.i32(e.noradId);
    out.i16(e.launchYear);
    out.i16(e.launchNumber);
    out.bytes(e.launchPiece, sizeof e.launchPiece);
    out.i16(e.epochYear);
    out.zeros(2);
    for (double v : {e.epochDay, e.epochJd, e.meanMotionDot, e.meanMotionDDot, e.bstar, e.inclination, e.raan,
                     e.eccentricity, e.argPerigee, e.meanAnomaly, e.meanMotion})
        out.f64(v);
    out.i16(e.elementSetNo);
    out.zeros(2);
    out.i32(e.revNumber);
}

bool readElementSet(ByteReader& in, ElementSet& e) {
    in.i32(e.noradId);
    in.i16(e.launchYear);
    in.i16(e.launchNumber);
    in.bytes(e.launchPiece, sizeof e.launchPiece);
    in.i16(e.epochYear);
    in.skip(2);
    for (double* v : {&e.epochDay, &e.epochJd, &e.meanMotionDot, &e.meanMotionDDot, &e.bstar, &e.inclination,
                      &e.raan, &e.eccentricity, &e.argPerigee, &e.meanAnomaly, &e.meanMotion})
        in.f64(*v);
    in.i16(e.elementSetNo);
    in.skip(2);
    in.i32(e.revNumber);
    return in.ok();
}

}  // namespace

void writeSatRecord(ByteWriter& out, const SatRecord& record) {
    out.bytes(record.name, sizeof record.name);
    writeElementSet(out, record.elements);
    out.i32(record.selected);
    out.zeros(sizeof record.pad);
}

bool readSatRecord(ByteReader& in, SatRecord& record) {
    if (in.remaining() < kSatRecordFileSize) return false;
    record = SatRecord{};
    in.bytes(record.name, sizeof record.name);
    record.name[sizeof record.name - 1] = '\0';
    readElementSet(in, record.elements);
    in.i32(record.selected);
    in.skip(sizeof record.pad);
    return in.ok();
}

}  // namespace orbilo
