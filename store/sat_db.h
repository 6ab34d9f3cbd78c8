#pragma once
// The satellite database: every imported satellite in ascending catalogue-number
// order, two sorted views for display (by name and by catalogue number), the
// current satellite and the selection queries of tracking and pass search.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "store/sat_record.h"
#include "store/settings_types.h"

namespace orbilo {

inline constexpr const char* kSatDBFileName = "obSatDB.dat";

constexpr int kMaxTrackedSats = 20;
using TrackedIndices = std::array<int16_t, kMaxTrackedSats>;

// A view index is a position in the view chosen by viewByName/viewById; an id
// index is a position in catalogue-number order. -1 means none.
//
// The views are the order rebuildViews() found: insertions and deletions do
// not touch them. Every operation on view indices works on that order and its
// length, so a caller may delete while walking a view up to the count it took
// before the walk (the deleted records stay readable) and rebuild once at the
// end; a satellite inserted since the last rebuild has no view index until
// the next one.
class SatDBInterface {
public:
    virtual ~SatDBInterface() = default;

    // Takes new snapshots of both views and makes the first satellite current.
    virtual void rebuildViews() = 0;
    virtual int16_t count() const = 0;
    // Inserts the record, or replaces the one with the same catalogue number
    // (keeping its name when keepName is set). False when memory runs out or
    // the database already holds the most records a count can number.
    virtual bool addOrReplace(const SatRecord& record, bool& isNew, bool keepName) = 0;
    virtual int16_t findById(int32_t noradId) const = 0;
    virtual void viewByName() = 0;
    virtual void viewById() = 0;
    virtual bool getByView(SatRecord& out, int16_t viewIndex) const = 0;
    virtual bool getById(SatRecord& out, int16_t idIndex) const = 0;
    // Clears, sets or toggles the selected flag; false outside the view.
    virtual bool setSelected(int16_t viewIndex, SelectOp op) = 0;
    virtual int16_t current() const = 0;
    virtual int16_t countSelected() const = 0;
    virtual void deleteById(int32_t noradId, bool rebuild) = 0;
    virtual void setCurrent(int16_t viewIndex) = 0;
    // Moves current to the nearest selected satellite, looking forward first,
    // and copies it to out. False, current unchanged, when none is selected.
    virtual bool moveCurrentToSelected(SatRecord& out) = 0;
    virtual int16_t selectAndMakeCurrent(int32_t noradId) = 0;
    virtual bool firstSelected(int16_t& index) const = 0;
    virtual bool prevSelected(int16_t& index) const = 0;
    virtual bool nextSelected(int16_t& index) const = 0;
    // The tracked set: start, then its nearest selected neighbours alternately
    // after and before it, at most trackedSats of them (clamped to
    // 1..kMaxTrackedSats). Returns how many.
    virtual int16_t collectTracked(TrackedIndices& out, int16_t start, int32_t trackedSats) const = 0;
};

class SatDB : public SatDBInterface {
public:
    static constexpr int kBlockRecords = 32;
    static constexpr int kMaxRecords = 32767;
    static constexpr int16_t kFileVersion = 1;

    SatDB();  // empty, room for one block

    void rebuildViews() override;
    int16_t count() const override { return count_; }
    bool addOrReplace(const SatRecord& record, bool& isNew, bool keepName) override;
    int16_t findById(int32_t noradId) const override;
    void viewByName() override { viewMode_ = SatViewMode::ByName; }
    void viewById() override { viewMode_ = SatViewMode::ById; }
    bool getByView(SatRecord& out, int16_t viewIndex) const override;
    bool getById(SatRecord& out, int16_t idIndex) const override;
    bool setSelected(int16_t viewIndex, SelectOp op) override;
    int16_t current() const override { return current_; }
    int16_t countSelected() const override;
    void deleteById(int32_t noradId, bool rebuild) override;
    void setCurrent(int16_t viewIndex) override;
    bool moveCurrentToSelected(SatRecord& out) override;
    int16_t selectAndMakeCurrent(int32_t noradId) override;
    bool firstSelected(int16_t& index) const override;
    bool prevSelected(int16_t& index) const override;
    bool nextSelected(int16_t& index) const override;
    int16_t collectTracked(TrackedIndices& out, int16_t start, int32_t trackedSats) const override;

    // Replaces the contents with "obSatDB.dat" from the data folder; a missing
    // file or another version gives an empty database. A damaged file loads
    // every whole record, one per catalogue number, and is kept beside itself
    // (store/damaged_file.h).
    void load();
    // False after a load that found the file damaged, of another version or
    // not readable: satellites of the file may then be missing, and nothing
    // should be taken from their absence.
    bool loadedWhole() const { return loadedWhole_; }
    // Writes "obSatDB.dat". An empty database is written (as a header with
    // count 0) only when satellites were deleted since the load, so a file
    // this program cannot read is not replaced by nothing. A failed write
    // leaves the old file and gives false.
    bool save() const;
    // Empties the database and releases all its storage, as at shut-down.
    void release();

    SatViewMode viewMode() const { return viewMode_; }
    int capacity() const { return static_cast<int>(records_.size()); }

private:
    void reset();
    bool grow();
    const std::vector<SatRecord*>& view() const { return viewMode_ == SatViewMode::ByName ? byName_ : byId_; }
    bool selectedAt(int viewIndex) const { return view()[viewIndex]->selected != 0; }

    int16_t count_ = 0;
    SatViewMode viewMode_ = SatViewMode::ByName;
    int16_t current_ = 0;
    int16_t viewCount_ = 0;  // records in the view snapshots
    bool deletedSinceLoad_ = false;
    bool loadedWhole_ = true;
    std::vector<std::unique_ptr<SatRecord[]>> blocks_;  // the record storage
    std::vector<SatRecord*> records_;  // capacity entries: count_ in id order, then spares
    std::vector<SatRecord*> byName_;   // capacity entries, viewCount_ valid
    std::vector<SatRecord*> byId_;
};

}  // namespace orbilo
