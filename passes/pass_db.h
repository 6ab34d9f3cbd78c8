#pragma once
// The list of predicted passes in order of start time, with one of them current.
#include <cstdint>
#include <span>
#include <vector>

#include "passes/pass_record.h"
#include "store/sat_db.h"

namespace orbilo {

inline constexpr const char* kPassDBFileName = "obPassDB.dat";

class PassDBInterface {
public:
    virtual ~PassDBInterface() = default;

    // Forgets every pass; the storage stays for reuse and current is kept.
    virtual void clear() = 0;
    virtual int16_t count() const = 0;
    virtual bool getAt(PassRecord& out, int16_t index) const = 0;
    // Adds a copy after every pass that starts no later. False when memory
    // runs out or the list already holds the most passes a count can number.
    virtual bool insertSorted(const PassRecord& record) = 0;
    // Adds the passes, already in start-time order, as insertSorted would one
    // after the other, but moving the list's records once. When the list
    // cannot take them all, the first ones are stored; returns how many.
    virtual int insertBatch(std::span<const PassRecord> sorted) = 0;
    // Removes the passes of satellites the database no longer holds.
    virtual void purgeOrphans(const SatDBInterface& satellites) = 0;
    // Not adjusted when passes go, so it may lie outside the list: readers
    // test the result of getAt.
    virtual int16_t current() const = 0;
    virtual void setCurrent(int16_t index) = 0;
    virtual bool movePrev() = 0;
    virtual bool moveNext() = 0;
};

class PassDB : public PassDBInterface {
public:
    static constexpr int kBlockRecords = 32;
    static constexpr int kEmptyCapacity = 64;
    static constexpr int kMaxRecords = 32767;
    static constexpr int16_t kFileVersion = 1;

    PassDB();  // empty, as a load without a file leaves it

    void clear() override;
    int16_t count() const override { return count_; }
    bool getAt(PassRecord& out, int16_t index) const override;
    bool insertSorted(const PassRecord& record) override;
    int insertBatch(std::span<const PassRecord> sorted) override;
    void purgeOrphans(const SatDBInterface& satellites) override;
    int16_t current() const override { return current_; }
    void setCurrent(int16_t index) override;
    bool movePrev() override;
    bool moveNext() override;

    // Replaces the contents with "obPassDB.dat" from the data folder; a
    // missing file or another version gives an empty list. A damaged file
    // loads every whole record and is kept beside itself.
    void load();
    // Writes "obPassDB.dat" and releases the storage. An empty list is written
    // (as a header with count 0) only when passes were removed since the load,
    // so a file this program cannot read is not replaced by nothing. A failed
    // write leaves the old file and gives false.
    bool save();

    int capacity() const { return static_cast<int>(records_.size()); }

private:
    void reset(int capacity);

    int16_t count_ = 0;
    int16_t current_ = 0;
    bool removedSinceLoad_ = false;
    std::vector<PassRecord> records_;  // capacity entries, the first count_ in use
};

}  // namespace orbilo
