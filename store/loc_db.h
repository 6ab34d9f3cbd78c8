#pragma once
// The list of named observer locations, kept in "obLocDB.dat" in descending
// case-insensitive order of the names (Z before A).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/observer.h"

namespace orbilo {

class LocDB {
public:
    virtual ~LocDB() = default;
    virtual int count() const = 0;
    // Inserts before the first entry whose name is less than or equal to the
    // record's, ignoring case; returns the index where it went (-1 when full).
    virtual int insertSorted(const LocationRecord& record) = 0;
    // False for an index outside 0..count-1.
    virtual bool get(int index, LocationRecord& out) const = 0;
    // Removes the entry and returns the index to select next; an index outside
    // the list, or the only entry, is left alone and returned unchanged.
    virtual int deleteAt(int index) = 0;
    // Replaces the entry; nothing happens for an index outside 0..count-1.
    virtual void set(int index, const LocationRecord& record) = 0;
};

inline constexpr const char* kLocDBFileName = "obLocDB.dat";

// The location list of the data folder, read by load() and written by save().
// It always holds at least one location: a new list holds the built-in one,
// and so does a list loaded without a usable file.
class FileLocDB final : public LocDB {
public:
    FileLocDB();
    FileLocDB(const FileLocDB&) = delete;
    FileLocDB& operator=(const FileLocDB&) = delete;

    // Replaces the list with the file's.
    void load();
    // Writes the list to the file, replacing it whole; false when that fails.
    bool save() const;

    int count() const override { return static_cast<int>(items_.size()); }
    int insertSorted(const LocationRecord& record) override;
    bool get(int index, LocationRecord& out) const override;
    int deleteAt(int index) override;
    void set(int index, const LocationRecord& record) override;

    // The file's count is an int16.
    static constexpr int kMaxCount = INT16_MAX;

private:
    bool inRange(int index) const { return index >= 0 && index < count(); }

    std::vector<LocationRecord> items_;
    uint8_t reserved_[8] = {};  // carried unchanged from the file
};

// The location a fresh list starts with.
LocationRecord builtInLocation();

// The order of the list: names compared ignoring the case of ASCII and
// Latin-1 letters; 0 for names the list counts as the same.
int compareLocationNames(const LocationRecord& a, const LocationRecord& b);

// The name as text, and the first 31 characters of text as the name.
std::u16string locationName(const LocationRecord& record);
void setLocationName(LocationRecord& record, std::u16string_view name);

}  // namespace orbilo
