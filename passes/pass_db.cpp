#include "passes/pass_db.h"

#include <algorithm>
#include <new>

#include "store/file_io.h"
#include "store/record_file.h"

namespace orbilo {

namespace {
const char* const kFileName = "obPassDB.dat";
}

PassDB::PassDB() { reset(kEmptyCapacity); }

void PassDB::reset(int capacity) {
    count_ = 0;
    current_ = 0;
    removedSinceLoad_ = false;
    records_.assign(static_cast<size_t>(capacity), PassRecord{});
}

void PassDB::clear() {
    if (count_ > 0) removedSinceLoad_ = true;
    count_ = 0;
}

bool PassDB::getAt(PassRecord& out, int16_t index) const {
    if (index < 0 || index >= count_) return false;
    out = records_[index];
    return true;
}

bool PassDB::insertSorted(const PassRecord& record) {
    if (count_ >= kMaxRecords) return false;
    if (count_ == capacity()) {
        try {
            records_.resize(records_.size() + kBlockRecords);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    const JulianDate start = record.samples[0].time;
    int i = count_;
    for (; i > 0 && records_[i - 1].samples[0].time > start; --i) records_[i] = records_[i - 1];
    records_[i] = record;
    ++count_;
    return true;
}

void PassDB::purgeOrphans(const SatDBInterface& satellites) {
    const auto first = records_.begin(), last = first + count_;
    const auto kept = std::remove_if(first, last, [&](const PassRecord& p) {
        return satellites.findById(p.noradId) < 0;
    });
    const auto remaining = static_cast<int16_t>(kept - first);
    if (remaining < count_) removedSinceLoad_ = true;
    count_ = remaining;
}

void PassDB::setCurrent(int16_t index) {
    if (index >= 0 && index < count_) current_ = index;
}

bool PassDB::movePrev() {
    if (current_ <= 0) return false;
    --current_;
    return true;
}

bool PassDB::moveNext() {
    if (current_ >= count_ - 1) return false;
    ++current_;
    return true;
}

void PassDB::load() {
    std::vector<uint8_t> bytes;
    const RecordFileRead file =
        readRecordFile(dataFilePath(kFileName), kFileVersion, kPassRecordFileSize, kMaxRecords, bytes);
    if (!keepUnreadableFile(kFileName, file.read)) keepDamagedFile(kFileName, file.damage, file.otherVersion);
    if (file.records < 0) {
        reset(kEmptyCapacity);
        return;
    }
    reset((file.records / kBlockRecords + 1) * kBlockRecords);
    ByteReader in(bytes);
    in.skip(kRecordFileHeaderSize);
    while (count_ < file.records && readPassRecord(in, records_[count_])) ++count_;
}

bool PassDB::save() {
    bool saved = true;
    if (count_ > 0 || removedSinceLoad_) {
        ByteWriter out;
        out.i16(kFileVersion);
        out.i16(count_);
        for (int i = 0; i < count_; ++i) writePassRecord(out, records_[i]);
        saved = writeFileAtomically(dataFilePath(kFileName), out.data());
    }
    count_ = 0;
    removedSinceLoad_ = false;
    records_ = {};
    return saved;
}

}  // namespace orbilo
