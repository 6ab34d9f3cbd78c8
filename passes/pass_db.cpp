/*
 * Keeps the passes sorted by start time in a vector whose size is the capacity, while count_ tells
 * how many leading records are in use. Single inserts go through insertBatch, which grows the
 * vector and merges in place. clear and purgeOrphans note that passes went, and save uses that to
 * decide whether an empty list is written. After save the list is empty and without storage, and
 * the next insert grows it again.
 */
#include "passes/pass_db.h"

#include <algorithm>
#include <new>

#include "store/file_io.h"
#include "store/record_file.h"

namespace orbilo {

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

bool PassDB::insertSorted(const PassRecord& record) { return insertBatch({&record, 1}) == 1; }

int PassDB::insertBatch(std::span<const PassRecord> sorted) {
    // Limited by the room left: at 32760 records a batch of 10 has its first 7 stored.
    const int taken = static_cast<int>(std::min<size_t>(sorted.size(), static_cast<size_t>(kMaxRecords - count_)));
    if (taken <= 0) return 0;
    const int total = count_ + taken;
    if (total > capacity()) {
        try {
            // Grown in whole blocks, as the list has always grown.
            records_.resize(static_cast<size_t>((total + kBlockRecords - 1) / kBlockRecords * kBlockRecords));
        } catch (const std::bad_alloc&) {
            // The failed resize leaves the stored records untouched, and count_ has not moved yet.
            return 0;
        }
    }
    // Merged from the back: each new pass goes after every stored pass that
    // starts no later, and the new ones keep their order.
    int stored = count_ - 1, next = taken - 1;
    // Stored 10, 20 and new 10, 15 are written from the back as 20, 15, then the new 10; the old
    // 10 already lies in place. The write position stays ahead of the unread stored records while
    // new ones remain.
    for (int to = total - 1; next >= 0; --to) {
        if (stored >= 0 && records_[stored].samples[0].time > sorted[next].samples[0].time)
            records_[to] = records_[stored--];
        else
            records_[to] = sorted[next--];
    }
    count_ = static_cast<int16_t>(total);
    return taken;
}

void PassDB::purgeOrphans(const SatDBInterface& satellites) {
    const auto first = records_.begin(), last = first + count_;
    // The kept records hold their order, so the list stays sorted; those past the new count are
    // leftovers.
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
        readRecordFile(dataFilePath(kPassDBFileName), kFileVersion, kPassRecordFileSize, kMaxRecords, bytes);
    if (!keepUnreadableFile(kPassDBFileName, file.read)) keepDamagedFile(kPassDBFileName, file.damage, file.otherVersion);
    if (file.records < 0) {
        reset(kEmptyCapacity);
        return;
    }
    // Leaves room beyond the file's records: 32 of them give 64 places.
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
        saved = writeFileAtomically(dataFilePath(kPassDBFileName), out.data());
    }
    // Done after a failed write as well, so the passes leave memory either way.
    count_ = 0;
    removedSinceLoad_ = false;
    records_ = {};
    return saved;
}

}  // namespace orbilo
