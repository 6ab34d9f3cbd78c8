#include "store/prefs.h"

#include <algorithm>
#include <vector>

#include "engine/message_box.h"
#include "store/app_state.h"
#include "store/byte_io.h"
#include "store/file_io.h"

namespace orbilo {

namespace {

constexpr int16_t kCurrentVersion = 7;
constexpr int16_t kPreviousVersion = 6;
constexpr size_t kRecordSize = 144;
constexpr size_t kPreviousRecordSize = 138;  // version 6 ends after curLocation
constexpr size_t kFileSize = 2 + kRecordSize;

void writeRecord(ByteWriter& w, const Prefs& p) {
    w.i16(p.version);
    w.zeros(2);
    w.i32(p.reserved1);
    w.i32(p.northRef);
    w.i32(p.trackedSats);
    w.i32(p.calcInterval);
    w.i32(p.mapOrbitCurrentOnly);
    w.i32(p.mapInfoMode);
    w.i32(p.mapFootprint);
    w.i32(p.reserved2);
    w.i32(p.skyInvertEW);
    w.i32(p.skyTrackCurrentOnly);
    w.zeros(4);
    w.f64(p.passFrom);
    w.f64(p.passThru);
    w.f64(p.minCulmination);
    w.i32(p.passSearch);
    w.i32(p.twilight);
    w.i32(p.alwaysClearPasses);
    w.i32(p.reserved3);
    w.i32(p.sysTzMode);
    w.zeros(4);
    w.f64(p.sysTzOffset);
    w.i32(p.dispTzMode);
    w.zeros(4);
    w.f64(p.dispTzOffset);
    w.bytes(p.reserved4, sizeof p.reserved4);
    w.bytes(p.reserved5, sizeof p.reserved5);
    w.i16(p.curLocation);
    w.zeros(2);
    w.i32(p.xButton);
}

// Reads the fields in file order until the bytes run out; a field that is
// not wholly present keeps its value, and so do all after it.
void readRecord(ByteReader& r, Prefs& p) {
    r.i16(p.version);
    r.skip(2);
    r.i32(p.reserved1);
    r.i32(p.northRef);
    r.i32(p.trackedSats);
    r.i32(p.calcInterval);
    r.i32(p.mapOrbitCurrentOnly);
    r.i32(p.mapInfoMode);
    r.i32(p.mapFootprint);
    r.i32(p.reserved2);
    r.i32(p.skyInvertEW);
    r.i32(p.skyTrackCurrentOnly);
    r.skip(4);
    r.f64(p.passFrom);
    r.f64(p.passThru);
    r.f64(p.minCulmination);
    r.i32(p.passSearch);
    r.i32(p.twilight);
    r.i32(p.alwaysClearPasses);
    r.i32(p.reserved3);
    r.i32(p.sysTzMode);
    r.skip(4);
    r.f64(p.sysTzOffset);
    r.i32(p.dispTzMode);
    r.skip(4);
    r.f64(p.dispTzOffset);
    r.bytes(p.reserved4, sizeof p.reserved4);
    r.bytes(p.reserved5, sizeof p.reserved5);
    r.i16(p.curLocation);
    r.skip(2);
    r.i32(p.xButton);
}

void announceReset() {
    MessageRequest request;
    request.caption = "Preferences";
    request.text = "Saved preferences more than 1 version out of date. Resetting.";
    request.buttons = MessageButtons::Ok;
    showMessage(request);
}

}  // namespace

void Prefs::setDefaults() {
    *this = Prefs{};
    passFrom = programClock().now();
    passThru = passFrom + 1.0 / 24.0;
}

bool Prefs::load() {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(dataFilePath(kPrefsFileName), bytes, kFileSize)) return false;
    ByteReader file(bytes);
    int16_t fileVersion = 0;
    if (!file.i16(fileVersion)) return false;  // not even a version word: as unreadable

    size_t recordSize = 0;
    if (fileVersion == kCurrentVersion) {
        recordSize = kRecordSize;
    } else if (fileVersion == kPreviousVersion) {
        recordSize = kPreviousRecordSize;
    } else {
        announceReset();
        return false;
    }
    ByteReader record(bytes.data() + 2, std::min(recordSize, file.remaining()));
    readRecord(record, *this);
    return true;
}

bool Prefs::save() {
    version = kCurrentVersion;
    ByteWriter w;
    w.i16(kCurrentVersion);
    writeRecord(w, *this);
    return writeFileAtomically(dataFilePath(kPrefsFileName), w.data());
}

}  // namespace orbilo
