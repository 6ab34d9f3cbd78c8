/*
 * Turns the preferences record into the bytes of its file and back. One field list serves both
 * directions, so the layout written and the layout read stay the same. load() checks the 2-byte
 * version in front, picks the record length that belongs to it and overlays the fields on what the
 * object already holds; it sets no defaults, so a field the file lacks keeps its value from before
 * the call. save() writes the current version only.
 */
#include "store/prefs.h"

#include <algorithm>
#include <vector>

#include "engine/constants.h"
#include "engine/message_box.h"
#include "store/byte_io.h"
#include "store/damaged_file.h"
#include "store/file_io.h"

namespace orbilo {

namespace {

constexpr int16_t kCurrentVersion = 7;
constexpr int16_t kPreviousVersion = 6;
constexpr size_t kRecordSize = 144;
constexpr size_t kPreviousRecordSize = 138;  // version 6 ends after curLocation
constexpr size_t kFileSize = 2 + kRecordSize;

// The record's fields in file order, for writing (P = const Prefs) and for
// reading, where a field not wholly present keeps its value, and so do all
// after it.
template <typename Io, typename P>
void transferRecord(Io& io, P& p) {
    io.i16(p.version);
    // The paddings stand for the struct's pad members; this one puts reserved1 at offset 4.
    io.pad(2);
    io.i32(p.reserved1);
    io.i32(p.northRef);
    io.i32(p.trackedSats);
    io.i32(p.calcInterval);
    io.i32(p.mapOrbitCurrentOnly);
    io.i32(p.mapInfoMode);
    io.i32(p.mapFootprint);
    io.i32(p.reserved2);
    io.i32(p.skyInvertEW);
    io.i32(p.skyTrackCurrentOnly);
    io.pad(4);
    io.f64(p.passFrom);
    io.f64(p.passThru);
    io.f64(p.minCulmination);
    io.i32(p.passSearch);
    io.i32(p.twilight);
    io.i32(p.alwaysClearPasses);
    io.i32(p.reserved3);
    io.i32(p.sysTzMode);
    io.pad(4);
    io.f64(p.sysTzOffset);
    io.i32(p.dispTzMode);
    io.pad(4);
    io.f64(p.dispTzOffset);
    io.bytes(p.reserved4, sizeof p.reserved4);
    io.bytes(p.reserved5, sizeof p.reserved5);
    // Ends at byte 138 (136 + 2), where a version 6 record stops, so a new field may only be added
    // after this one.
    io.i16(p.curLocation);
    io.pad(2);
    io.i32(p.xButton);
}

void writeRecord(ByteWriter& w, const Prefs& p) { transferRecord(w, p); }
void readRecord(ByteReader& r, Prefs& p) { transferRecord(r, p); }

void announceReset() {
    MessageRequest request;
    request.caption = "Preferences";
    request.text = "Saved preferences more than 1 version out of date. Resetting.";
    request.buttons = MessageButtons::Ok;
    showMessage(request);
}

}  // namespace

void Prefs::setDefaults(JulianDate now) {
    *this = Prefs{};
    // The reset leaves the pass window at 0, so both ends are set after it.
    passFrom = now;
    passThru = passFrom + kOneHour;
}

bool Prefs::load() {
    std::vector<uint8_t> bytes;
    const FileRead read = readFileBytes(dataFilePath(kPrefsFileName), bytes, kFileSize);
    if (keepUnreadableFile(kPrefsFileName, read) || !read) return false;
    ByteReader file(bytes);
    int16_t fileVersion = 0;
    if (!file.i16(fileVersion)) {  // not even a version word: as unreadable
        keepDamagedFile(kPrefsFileName, FileDamage::Unreadable);
        return false;
    }

    size_t recordSize = 0;
    if (fileVersion == kCurrentVersion) {
        recordSize = kRecordSize;
    } else if (fileVersion == kPreviousVersion) {
        recordSize = kPreviousRecordSize;
    } else {
        announceReset();
        keepDamagedFile(kPrefsFileName, FileDamage::OtherVersion, fileVersion);
        return false;
    }
    // A short record is still loaded: with 100 bytes of it present, the fields up to sysTzMode are
    // read, and sysTzOffset (bytes 96 to 103) and all later ones keep their values.
    if (file.remaining() < recordSize) keepDamagedFile(kPrefsFileName, FileDamage::Partial);
    // The previous version is read and written back as the current one.
    else if (fileVersion != kCurrentVersion) keepDamagedFile(kPrefsFileName, FileDamage::OtherVersion, fileVersion);
    // Cut to the length of its version, so that bytes after a version 6 record are not taken for
    // xButton.
    ByteReader record(bytes.data() + 2, std::min(recordSize, file.remaining()));
    readRecord(record, *this);
    return true;
}

bool Prefs::save() {
    // readRecord() may have put the file's older number here; the word in front and the one in the
    // record must agree.
    version = kCurrentVersion;
    ByteWriter w;
    w.i16(kCurrentVersion);
    writeRecord(w, *this);
    return writeFileAtomically(dataFilePath(kPrefsFileName), w.data());
}

}  // namespace orbilo
