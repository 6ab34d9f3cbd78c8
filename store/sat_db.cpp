/*
 * Keeps the satellite records in blocks that stay in place and works on lists of pointers to them,
 * so that inserting, deleting and sorting shift pointers rather than records. records_ holds the
 * live records in catalogue-number order, followed by the spares; byName_ and byId_ are snapshots
 * of it taken by rebuildViews(). After an insertion or deletion, a position in records_ and one in
 * byId_ may differ until the next rebuild. load() passes each record through addOrReplace() and
 * then builds the views, and save() writes the live part of records_.
 */
#include "store/sat_db.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "store/file_io.h"
#include "store/record_file.h"

namespace orbilo {

namespace {

bool idLess(const SatRecord* a, const SatRecord* b) { return a->elements.noradId < b->elements.noradId; }

// Case-insensitive over ASCII letters, every other byte by its unsigned value.
bool nameLess(const SatRecord* a, const SatRecord* b) {
    // A NUL in both names ends the comparison as equal, so bytes behind it do not matter; a name
    // that fills the array is compared to its last byte.
    for (size_t i = 0; i < sizeof a->name; ++i) {
        auto lower = [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
        };
        const int x = lower(a->name[i]), y = lower(b->name[i]);
        if (x != y) return x < y;
        if (x == 0) return false;
    }
    return false;
}

}  // namespace

SatDB::SatDB() { reset(); }

void SatDB::reset() {
    count_ = 0;
    viewMode_ = SatViewMode::ByName;
    current_ = 0;
    viewCount_ = 0;
    deletedSinceLoad_ = false;
    loadedWhole_ = true;
    records_.clear();
    byName_.clear();
    byId_.clear();
    blocks_.clear();
    // If this fails, the capacity stays 0 and the next addOrReplace() tries again.
    grow();
}

// Adds one block of spare records; the views get room but keep their snapshot.
bool SatDB::grow() {
    const size_t newCapacity = records_.size() + kBlockRecords;
    try {
        auto block = std::make_unique<SatRecord[]>(kBlockRecords);
        blocks_.reserve(blocks_.size() + 1);
        records_.reserve(newCapacity);
        byName_.reserve(newCapacity);
        byId_.reserve(newCapacity);
        // Nothing below allocates, so the database is unchanged on failure.
        for (int i = 0; i < kBlockRecords; ++i) records_.push_back(&block[i]);
        // Entries from viewCount_ on may be null, so a view index has to be checked against
        // viewCount_ before it is followed.
        byName_.resize(newCapacity, nullptr);
        byId_.resize(newCapacity, nullptr);
        blocks_.push_back(std::move(block));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void SatDB::rebuildViews() {
    const auto first = records_.begin(), last = first + count_;
    std::copy(first, last, byId_.begin());  // records_ is kept in id order
    std::copy(first, last, byName_.begin());
    std::stable_sort(byName_.begin(), byName_.begin() + count_, nameLess);  // equal names by catalogue number
    viewCount_ = count_;
    // An old view index may name another satellite in the new order, so a caller that wants to
    // keep the current one has to find it again by its catalogue number.
    current_ = 0;
}

bool SatDB::addOrReplace(const SatRecord& record, bool& isNew, bool keepName) {
    isNew = false;
    SatRecord incoming = record;
    SatRecord* target = nullptr;
    const int16_t found = findById(incoming.elements.noradId);
    if (found >= 0) {
        // Replacing overwrites the record in place, its selected flag included. The views show the
        // new contents at once, but a changed name is sorted in only by the next rebuild.
        target = records_[found];
        if (keepName) std::memcpy(incoming.name, target->name, sizeof incoming.name);
    } else {
        // Counts and indices are int16 here and in the file's header, and 32767 is the most they
        // can hold.
        if (count_ >= kMaxRecords) return false;
        if (count_ == capacity() && !grow()) return false;
        // Taken after grow(), which may move the list and make earlier iterators invalid.
        const auto first = records_.begin(), last = first + count_;
        const auto at = std::upper_bound(first, last, &incoming, idLess);
        // With 5 live records, last is slot 5. To insert at slot 2, the pointers in slots 2 to 4
        // move to 3 to 5 and the spare's pointer goes into slot 2; its pointer must be saved
        // first, because the move overwrites slot 5.
        target = *last;  // the first spare
        std::move_backward(at, last, last + 1);
        *at = target;
        ++count_;
        isNew = true;
    }
    *target = incoming;
    return true;
}

int16_t SatDB::findById(int32_t noradId) const {
    const auto first = records_.begin(), last = first + count_;
    const auto at = std::lower_bound(first, last, noradId,
                                     [](const SatRecord* r, int32_t id) { return r->elements.noradId < id; });
    if (at == last || (*at)->elements.noradId != noradId) return -1;
    return static_cast<int16_t>(at - first);
}

bool SatDB::getByView(SatRecord& out, int16_t viewIndex) const {
    if (viewIndex < 0 || viewIndex >= viewCount_) return false;
    out = *view()[viewIndex];
    return true;
}

bool SatDB::getById(SatRecord& out, int16_t idIndex) const {
    if (idIndex < 0 || idIndex >= count_) return false;
    out = *records_[idIndex];
    return true;
}

bool SatDB::setSelected(int16_t viewIndex, SelectOp op) {
    if (viewIndex < 0 || viewIndex >= viewCount_) return false;
    // Both views and records_ point at the same record, so the flag changes for all of them and
    // needs no rebuild.
    int32_t& selected = view()[viewIndex]->selected;
    switch (op) {
        case SelectOp::Clear: selected = 0; break;
        case SelectOp::Set: selected = 1; break;
        case SelectOp::Toggle: selected = selected ? 0 : 1; break;
    }
    return true;
}

int16_t SatDB::countSelected() const {
    return static_cast<int16_t>(std::count_if(records_.begin(), records_.begin() + count_,
                                              [](const SatRecord* r) { return r->selected != 0; }));
}

void SatDB::deleteById(int32_t noradId, bool rebuild) {
    const int16_t found = findById(noradId);
    if (found < 0) return;
    // The removed record's storage moves to the spare end for reuse; the views
    // still point at it until they are rebuilt.
    const auto at = records_.begin() + found;
    // Removing slot 1 of records 0 1 2 3 4 gives 0 2 3 4 1: the rest keep their order and the
    // removed one becomes the first spare. The next insertion overwrites it, so the views can show
    // the deleted record only until then.
    std::rotate(at, at + 1, records_.begin() + count_);
    --count_;
    // Without this mark save() would skip a database emptied by deletions, and the satellites
    // would be back at the next load.
    deletedSinceLoad_ = true;
    if (rebuild) rebuildViews();
}

void SatDB::setCurrent(int16_t viewIndex) {
    if (viewIndex >= 0 && viewIndex < viewCount_) current_ = viewIndex;
}

bool SatDB::moveCurrentToSelected(SatRecord& out) {
    if (viewCount_ == 0) return false;
    const int start = std::clamp<int>(current_, 0, viewCount_ - 1);
    int found = -1;
    // The whole way forward comes before any step back: from 3, with 1 and 9 selected, 9 is found
    // although 1 is nearer. A selected start is found at once.
    for (int i = start; i < viewCount_ && found < 0; ++i)
        if (selectedAt(i)) found = i;
    for (int i = start - 1; i >= 0 && found < 0; --i)
        if (selectedAt(i)) found = i;
    if (found < 0) return false;
    current_ = static_cast<int16_t>(found);
    out = *view()[found];
    return true;
}

int16_t SatDB::selectAndMakeCurrent(int32_t noradId) {
    const int16_t found = findById(noradId);
    if (found < 0) return -1;
    SatRecord* record = records_[found];
    // Set before the view is searched, so the satellite ends up selected even when it has no view
    // index yet and the result is -1.
    record->selected = 1;
    const auto first = view().begin(), last = first + viewCount_;
    // found is a position in records_, not in the view, so the record is looked up by its address.
    const auto at = std::find(first, last, record);
    if (at == last) return -1;  // inserted since the last rebuild
    current_ = static_cast<int16_t>(at - first);
    return current_;
}

bool SatDB::firstSelected(int16_t& index) const {
    // Makes nextSelected() begin at 0; the index stays -1 when nothing is selected.
    index = -1;
    return nextSelected(index);
}

bool SatDB::nextSelected(int16_t& index) const {
    for (int i = std::max(index + 1, 0); i < viewCount_; ++i) {
        if (selectedAt(i)) {
            index = static_cast<int16_t>(i);
            return true;
        }
    }
    return false;
}

bool SatDB::prevSelected(int16_t& index) const {
    if (index <= 0) return false;
    // An index past the end, perhaps from a longer snapshot, starts at the last entry.
    for (int i = std::min(index - 1, viewCount_ - 1); i >= 0; --i) {
        if (selectedAt(i)) {
            index = static_cast<int16_t>(i);
            return true;
        }
    }
    return false;
}

int16_t SatDB::collectTracked(TrackedIndices& out, int16_t start, int32_t trackedSats) const {
    if (start < 0 || start >= viewCount_ || !selectedAt(start)) return 0;
    const int limit = std::clamp(trackedSats, 1, kMaxTrackedSats);
    int n = 0;
    out[n++] = start;
    // With 2, 4, 5, 7 and 8 selected, start 5 and a limit of 4, the result is 5, 7, 4, 8. Once one
    // side has run out, its turns add nothing and the other side fills the rest.
    int forward = start + 1, backward = start - 1;
    bool forwardTurn = true;
    while (n < limit && (forward < viewCount_ || backward >= 0)) {
        if (forwardTurn) {
            while (forward < viewCount_ && !selectedAt(forward)) ++forward;
            if (forward < viewCount_) out[n++] = static_cast<int16_t>(forward++);
        } else {
            while (backward >= 0 && !selectedAt(backward)) --backward;
            if (backward >= 0) out[n++] = static_cast<int16_t>(backward--);
        }
        forwardTurn = !forwardTurn;
    }
    return static_cast<int16_t>(n);
}

void SatDB::load() {
    reset();
    std::vector<uint8_t> bytes;
    RecordFileRead file = readRecordFile(dataFilePath(kSatDBFileName), kFileVersion, kSatRecordFileSize, kMaxRecords, bytes);
    ByteReader in(bytes);
    in.skip(kRecordFileHeaderSize);
    // Inserting one by one keeps the database sorted and its catalogue numbers
    // unique even when the file is not; a saved file costs no shifting.
    SatRecord record;
    bool isNew = false;
    // With nothing to load, records is -1 and the loop does not run. Of several records with one
    // catalogue number the last in the file wins, name included.
    for (int i = 0; i < file.records && readSatRecord(in, record); ++i)
        if (!addOrReplace(record, isNew, false)) break;
    // Records of one satellite collapse into one: the file is kept first.
    if (file.damage == FileDamage::None && count_ < file.records) file.damage = FileDamage::RepeatedRecords;
    if (!keepUnreadableFile(kSatDBFileName, file.read)) keepDamagedFile(kSatDBFileName, file.damage, file.otherVersion);
    loadedWhole_ = !file.read.failed() && file.damage == FileDamage::None;
    rebuildViews();
}

bool SatDB::save() const {
    if (count_ == 0 && !deletedSinceLoad_) return true;
    ByteWriter out;
    out.i16(kFileVersion);
    out.i16(count_);
    for (int i = 0; i < count_; ++i) writeSatRecord(out, *records_[i]);
    return writeFileAtomically(dataFilePath(kSatDBFileName), out.data());
}

void SatDB::release() {
    count_ = 0;
    viewCount_ = 0;
    current_ = 0;
    // With no records and this mark cleared, a save() after the release writes nothing and the
    // file keeps its contents.
    deletedSinceLoad_ = false;
    records_ = {};
    byName_ = {};
    byId_ = {};
    blocks_.clear();
    blocks_.shrink_to_fit();
}

}  // namespace orbilo
