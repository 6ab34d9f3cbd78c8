/*
 * Keeps the observer locations in memory and stores them as a fixed-size header followed by
 * fixed-size records. The list holds at least one record at all times: construction and a load
 * that yields nothing put in the built-in location, and deletion refuses the last one. Records
 * coming in through load, insertSorted or set get their names terminated. Changes stay in memory
 * until save writes the whole list.
 */
#include "store/loc_db.h"

#include <algorithm>

#include "engine/constants.h"
#include "store/byte_io.h"
#include "store/damaged_file.h"
#include "store/file_io.h"
#include "store/record_file.h"

namespace orbilo {

namespace {

constexpr int16_t kVersion = 3;
constexpr size_t kHeaderSize = 16;
// 32 name units of 2 bytes make 64, and four doubles of 8 bytes make 32, together 96.
constexpr size_t kRecordSize = 96;
constexpr size_t kNameLength = 32;  // characters, including the terminator
// blocksFor(15) gives 16 places, while blocksFor(16) gives 32, because a full block leaves no
// place free.
constexpr size_t kBlock = 16;       // records are allocated this many at a time
constexpr size_t kMaxFileSize = kHeaderSize + kRecordSize * FileLocDB::kMaxCount;

// Case folding of the names: ASCII and Latin-1 letters.
char16_t foldCase(char16_t c) {
    // In both ranges the small letter lies 32 above the capital, as 0xC9 and 0xE9 do. 0xD7 is the
    // multiplication sign and has no small form.
    const bool upper = (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    return upper ? static_cast<char16_t>(c + 32) : c;
}

void terminateName(LocationRecord& record) { record.name[kNameLength - 1] = 0; }

// The order and widths here are the file layout; readRecord must take the fields in the same
// order.
void writeRecord(ByteWriter& w, const LocationRecord& r) {
    for (char16_t c : r.name) w.i16(static_cast<int16_t>(c));
    w.f64(r.place.latitudeRad);
    w.f64(r.place.longitudeRad);
    w.f64(r.place.altitudeKm);
    w.f64(r.tzOffset);
}

void readRecord(ByteReader& r, LocationRecord& out) {
    for (char16_t& c : out.name) {
        int16_t unit = 0;
        r.i16(unit);
        c = static_cast<char16_t>(unit);
    }
    r.f64(out.place.latitudeRad);
    r.f64(out.place.longitudeRad);
    r.f64(out.place.altitudeKm);
    r.f64(out.tzOffset);
    terminateName(out);
}

// Room for n records, in whole blocks with at least one free place.
size_t blocksFor(size_t n) { return (n / kBlock + 1) * kBlock; }

}  // namespace

int compareLocationNames(const LocationRecord& a, const LocationRecord& b) {
    // The bound ends the comparison even for names without a terminator.
    for (size_t i = 0; i < kNameLength; ++i) {
        const char16_t x = foldCase(a.name[i]);
        const char16_t y = foldCase(b.name[i]);
        if (x != y) return x < y ? -1 : 1;
        // The units are equal at this point, so a zero means that both names end here.
        if (x == 0) return 0;
    }
    return 0;
}

FileLocDB::FileLocDB() {
    items_.reserve(blocksFor(1));
    items_.push_back(builtInLocation());
}

void FileLocDB::load() {
    items_.clear();
    // Cleared first, so that a load that finds no file does not pass the bytes of an earlier one
    // on to the next save.
    std::fill(std::begin(reserved_), std::end(reserved_), uint8_t{0});
    std::vector<uint8_t> bytes;
    int16_t version = 0;
    int16_t announced = 0;
    FileDamage damage = FileDamage::None;
    // One byte more than the most a file may hold tells a longer one.
    const FileRead read = readFileBytes(dataFilePath(kLocDBFileName), bytes, kMaxFileSize + 1);
    if (read && !bytes.empty()) {
        ByteReader r(bytes);
        if (r.i16(version) && version == kVersion) {
            r.i16(announced);
            r.skip(4);
            // These header bytes are not interpreted, only held for save to write back.
            r.bytes(reserved_, sizeof reserved_);
            if (r.ok()) {
                const RecordCount present = countRecords(r.remaining(), kRecordSize, announced, kMaxCount);
                damage = present.damage;
                items_.reserve(blocksFor(present.complete));
                // Sized by the complete records found, not directly by the count the header
                // announces.
                items_.resize(present.complete);
                for (LocationRecord& record : items_) readRecord(r, record);
            } else {
                damage = FileDamage::Unreadable;
            }
        } else {
            damage = r.ok() ? FileDamage::OtherVersion : FileDamage::Unreadable;
        }
    }
    if (!keepUnreadableFile(kLocDBFileName, read)) keepDamagedFile(kLocDBFileName, damage, version);
    // Reached for a missing or empty file as well as for one whose header was not accepted.
    if (items_.empty()) {
        items_.reserve(blocksFor(1));
        items_.push_back(builtInLocation());
    }
}

bool FileLocDB::save() const {
    ByteWriter w;
    w.i16(kVersion);
    w.i16(static_cast<int16_t>(items_.size()));
    w.zeros(4);
    w.bytes(reserved_, sizeof reserved_);
    for (const LocationRecord& record : items_) writeRecord(w, record);
    return writeFileAtomically(dataFilePath(kLocDBFileName), w.data());
}

int FileLocDB::insertSorted(const LocationRecord& record) {
    if (count() >= kMaxCount) return -1;
    // Working on a copy also lets the caller pass a reference to a record of this very list, which
    // the insertion may move.
    LocationRecord copy = record;
    terminateName(copy);
    const auto at = std::find_if(items_.begin(), items_.end(), [&](const LocationRecord& item) {
        return compareLocationNames(item, copy) <= 0;
    });
    const auto index = at - items_.begin();  // growing moves the records
    // Reserving here makes the list grow by 16 places at a time instead of leaving the step to the
    // vector.
    if (items_.size() == items_.capacity()) items_.reserve(items_.size() + kBlock);
    items_.insert(items_.begin() + index, copy);
    return static_cast<int>(index);
}

bool FileLocDB::get(int index, LocationRecord& out) const {
    if (!inRange(index)) return false;
    out = items_[static_cast<size_t>(index)];
    return true;
}

int FileLocDB::deleteAt(int index) {
    // The result is the index to use next: deleting index 4 of five records gives 3, deleting
    // index 1 gives 1, now the following record. A refused deletion returns the index unchanged.
    if (!inRange(index) || count() == 1) return index;
    items_.erase(items_.begin() + index);
    return std::min(index, count() - 1);
}

void FileLocDB::set(int index, const LocationRecord& record) {
    if (!inRange(index)) return;
    LocationRecord& item = items_[static_cast<size_t>(index)];
    // The record stays at its index even when its name changes; nothing is sorted again.
    item = record;
    terminateName(item);
}

LocationRecord builtInLocation() {
    // The Royal Observatory, Greenwich.
    LocationRecord record;
    setLocationName(record, u"Greenwich");
    // Latitude and longitude are converted to radians, west being negative; the altitude is in
    // kilometres, so 0.047 is 47 metres.
    record.place = {51.4778 * kDegree, -0.0014 * kDegree, 0.047};
    record.tzOffset = 0.0;
    return record;
}

std::u16string locationName(const LocationRecord& record) {
    const char16_t* end = std::find(std::begin(record.name), std::end(record.name), u'\0');
    return std::u16string(record.name, end);
}

void setLocationName(LocationRecord& record, std::u16string_view name) {
    std::fill(std::begin(record.name), std::end(record.name), u'\0');
    // At most 31 units are copied, so the last zero from the fill remains as terminator and a
    // longer name is cut.
    std::copy_n(name.begin(), std::min(name.size(), kNameLength - 1), record.name);
}

}  // namespace orbilo
