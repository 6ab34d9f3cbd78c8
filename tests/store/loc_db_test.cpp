/*
 * Checks the location list at the level of bytes: test files are built field by field, loaded
 * through FileLocDB, changed, saved and compared again. Loading falls back on a built-in location
 * when nothing usable is there, and sets a copy of a damaged file aside. The list reaches the disk
 * only through save(), which loadCurrentLocation also brings about at start-up. The last test
 * covers the device's time zone offset, which uses no file.
 */
#include "store/loc_db.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/observer_startup.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

struct Records {
    Prefs prefs;
    Observer observer;
};

using test::ByteImage;

LocationRecord location(std::u16string_view name, double lat = 0.5, double lon = -1.25, double alt = 0.3,
                        double tz = 1.0) {
    LocationRecord r;
    setLocationName(r, name);
    r.place.latitudeRad = lat;
    r.place.longitudeRad = lon;
    r.place.altitudeKm = alt;
    r.tzOffset = tz;
    return r;
}

// One record at its offset in the file, per the 96-byte layout.
void putRecord(ByteImage& f, size_t at, const LocationRecord& r) {
    // The name takes 32 units of two bytes, 64 in all, so the four doubles follow at 64, 72, 80
    // and 88 and end the record at 96.
    for (size_t i = 0; i < 32; ++i) f.i16(at + 2 * i, static_cast<int16_t>(r.name[i]));
    f.f64(at + 64, r.place.latitudeRad).f64(at + 72, r.place.longitudeRad).f64(at + 80, r.place.altitudeKm).f64(at + 88, r.tzOffset);
}

// A header of 16 bytes, then the records: record 2 starts at 16 + 2 * 96 = 208. The count is
// passed separately so that a test can make it disagree with the records. The 0xC3 bytes at 8 to
// 15 are there to be carried through a load and a save.
ByteImage locationFile(int16_t count, const std::vector<LocationRecord>& records) {
    ByteImage f(16 + 96 * records.size());
    f.i16(0, 3).i16(2, count).fill(8, 8, 0xC3);
    for (size_t i = 0; i < records.size(); ++i) putRecord(f, 16 + 96 * i, records[i]);
    return f;
}

// Shows a record that get() refuses as "?", so a hole in the list appears in the comparison and is
// not passed over.
std::vector<std::u16string> names(const LocDB& db) {
    std::vector<std::u16string> out;
    LocationRecord r;
    for (int i = 0; i < db.count(); ++i) out.push_back(db.get(i, r) ? locationName(r) : u"?");
    return out;
}

// Exact comparison is right here because the values are stored as whole doubles and not rounded
// through text.
void expectSame(const LocationRecord& a, const LocationRecord& b) {
    EXPECT_EQ(locationName(a), locationName(b));
    EXPECT_EQ(a.place.latitudeRad, b.place.latitudeRad);
    EXPECT_EQ(a.place.longitudeRad, b.place.longitudeRad);
    EXPECT_EQ(a.place.altitudeKm, b.place.altitudeKm);
    EXPECT_EQ(a.tzOffset, b.tzOffset);
}

class LocationFile : public ::testing::Test {
protected:
    std::filesystem::path path() const { return system.folder() / "obLocDB.dat"; }
    void writeLocationFile(const std::vector<uint8_t>& bytes) const { test::writeFile(path(), bytes); }

    test::FakeSystemServices system;
    Records state;
    // The second name has a letter beyond Latin-1, which needs both bytes of its unit, so a loss
    // of the high byte would show.
    const std::vector<LocationRecord> three = {location(u"Zlin", 0.86, 0.31, 0.23, 1.0),
                                               location(u"\u0158e\u017E", 0.87, 0.25, 0.19, 1.0),
                                               location(u"Boston", 0.74, -1.24, 0.04, -5.0)};
};

TEST_F(LocationFile, FileLoadsRecordForRecordAndSavesTheSameBytes) {
    ByteImage dirty = locationFile(3, three);
    dirty.fill(4, 4, 0x77);  // padding, ignored
    writeLocationFile(dirty.bytes());
    FileLocDB db;
    db.load();
    ASSERT_EQ(db.count(), 3);
    LocationRecord r;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(db.get(i, r));
        expectSame(r, three[static_cast<size_t>(i)]);
    }
    ASSERT_TRUE(db.save());
    // Bytes 8 to 15 come back as they were read, while the padding at 4 to 7 does not keep its
    // 0x77.
    EXPECT_EQ(test::readFile(path()), locationFile(3, three).bytes());
}

// Only save() writes: a list that is changed and dropped leaves the file as it was.
TEST_F(LocationFile, FileChangesOnlyWhenSaved) {
    const std::vector<uint8_t> original = locationFile(3, three).bytes();
    writeLocationFile(original);
    {
        FileLocDB db;
        db.load();
        db.deleteAt(0);
        db.insertSorted(location(u"Quito"));
    }
    EXPECT_EQ(test::readFile(path()), original);

    // Loading again replaces the list rather than adding to it.
    FileLocDB db;
    db.insertSorted(location(u"Quito"));
    db.load();
    db.load();
    EXPECT_EQ(names(db), (std::vector<std::u16string>{u"Zlin", u"\u0158e\u017E", u"Boston"}));
}

TEST_F(LocationFile, MissingOrForeignFileStartsWithTheBuiltInLocation) {
    for (bool foreign : {false, true}) {
        // The first pass has saved a valid file by now. This one differs from a good file only in
        // its first word, 2 in place of 3, and none of its three records may be used.
        if (foreign) writeLocationFile(locationFile(3, three).i16(0, 2).bytes());
        FileLocDB db;
        db.load();
        ASSERT_EQ(db.count(), 1);
        LocationRecord r;
        ASSERT_TRUE(db.get(0, r));
        expectSame(r, builtInLocation());
        ASSERT_TRUE(db.save());
        const auto saved = test::readFile(path());
        ASSERT_EQ(saved.size(), 16u + 96u);
        // No bytes are carried over from a file that was not accepted: these are zero, not the
        // 0xC3 the foreign file held.
        EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 8, saved.begin() + 16), std::vector<uint8_t>(8, 0));
    }
}

TEST_F(LocationFile, EveryCompleteRecordLoadsAndAWrongCountKeepsTheFile) {
    // The number of records follows from the file's size, not from its header: 2 * 96 + 40 = 232
    // bytes hold two whole records, and 50 bytes hold none. A header that disagrees, or bytes left
    // over, only cause the copy to be kept.
    struct Case {
        int16_t announced;
        size_t bytesAfterHeader;
        int expectedCount;  // 1 with builtIn: nothing usable, the built-in location
        bool builtIn;
        bool kept;  // copied aside as damaged
    };
    const Case cases[] = {
        {3, 3 * 96, 3, false, false},
        {5, 2 * 96 + 40, 2, false, true},  // two records and part of a third
        {32767, 3 * 96, 3, false, true},   // a huge count allocates for what is there
        {2, 3 * 96, 3, false, true},       // more records than announced
        {1, 3 * 96, 3, false, true},
        {0, 3 * 96, 3, false, true},
        {-4, 3 * 96, 3, false, true},
        {3, 3 * 96 + 10, 3, false, true},  // bytes after the last record
        {3, 50, 1, true, true},
        {3, 0, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.announced << " announced, " << c.bytesAfterHeader << " bytes");
        // A copy left by the previous case would otherwise be taken for one made by this case.
        std::filesystem::remove(system.folder() / "obLocDB.dat.damaged");
        const std::vector<uint8_t> bytes = locationFile(c.announced, three).resize(16 + c.bytesAfterHeader).bytes();
        writeLocationFile(bytes);
        FileLocDB db;
        db.load();
        EXPECT_EQ(db.count(), c.expectedCount);
        LocationRecord r;
        ASSERT_TRUE(db.get(0, r));
        expectSame(r, c.builtIn ? builtInLocation() : three[0]);
        // The copy is made by load() itself, since nothing is saved here, and it must hold the
        // damaged file byte for byte. Where none is expected, the missing file reads as an empty
        // vector.
        EXPECT_EQ(test::readFile(system.folder() / "obLocDB.dat.damaged"), c.kept ? bytes : std::vector<uint8_t>{});
    }
}

TEST_F(LocationFile, NameWithoutTerminatorIsCutTo31Characters) {
    LocationRecord full = location(u"");
    // Fills all 32 units, which leaves no room for a terminator; the last one is given up for it
    // on loading.
    for (char16_t& c : full.name) c = u'x';
    ByteImage f(16 + 96);
    f.i16(0, 3).i16(2, 1);
    putRecord(f, 16, full);
    writeLocationFile(f.bytes());
    FileLocDB db;
    db.load();
    LocationRecord r;
    ASSERT_TRUE(db.get(0, r));
    EXPECT_EQ(locationName(r), std::u16string(31, u'x'));
}

TEST_F(LocationFile, ListKeepsDescendingCaseInsensitiveOrder) {
    writeLocationFile(locationFile(1, {location(u"Munich")}).bytes());
    FileLocDB db;
    db.load();
    // Returns the index at which the record now stands. Names run from Z down to A, so Zurich goes
    // before Munich and Berlin after it.
    EXPECT_EQ(db.insertSorted(location(u"Zurich")), 0);
    EXPECT_EQ(db.insertSorted(location(u"Berlin")), 2);
    EXPECT_EQ(names(db), (std::vector<std::u16string>{u"Zurich", u"Munich", u"Berlin"}));
    EXPECT_EQ(db.insertSorted(location(u"mUNICH")), 1);  // equal ignoring case: before the old one
    EXPECT_EQ(db.insertSorted(location(u"athens")), 4);
    EXPECT_EQ(db.insertSorted(location(u"\u00C9vora")), 0);  // Latin-1 letters fold too, and sort after ASCII
    EXPECT_EQ(names(db), (std::vector<std::u16string>{u"\u00C9vora", u"Zurich", u"mUNICH", u"Munich",
                                                      u"Berlin", u"athens"}));
}

TEST_F(LocationFile, ManyInsertionsGrowTheList) {
    FileLocDB db;
    for (int i = 0; i < 40; ++i) {
        // Gives 40 different names out of order: 0 is AAa, 25 is AZa, 26 is AAb.
        const std::u16string name = {u'A', static_cast<char16_t>(u'A' + i % 26), static_cast<char16_t>(u'a' + i / 26)};
        ASSERT_GE(db.insertSorted(location(name)), 0);
    }
    // One more than was inserted, because a list that has not been loaded already holds a record.
    EXPECT_EQ(db.count(), 41);
    const auto listed = names(db);
    for (size_t i = 1; i < listed.size(); ++i) EXPECT_GE(listed[i - 1], listed[i]);
}

TEST_F(LocationFile, DeleteAtPicksTheNextSelection) {
    writeLocationFile(locationFile(3, three).bytes());
    FileLocDB db;
    db.load();
    struct Case {
        int index;
        int result;
        int countAfter;
    };
    // The cases run on one shrinking list. Deleting index 1 of three selects the record that moved
    // up into its place; deleting the last of two steps back to 0. An index outside the list is
    // returned unchanged, and the only remaining record is not deleted.
    for (const Case& c : {Case{-1, -1, 3}, Case{3, 3, 3}, Case{1, 1, 2}, Case{1, 0, 1}, Case{0, 0, 1}}) {
        EXPECT_EQ(db.deleteAt(c.index), c.result) << c.index;
        EXPECT_EQ(db.count(), c.countAfter) << c.index;
    }
    EXPECT_EQ(names(db), std::vector<std::u16string>{u"Zlin"});
}

TEST_F(LocationFile, GetAndSetIgnoreIndicesOutsideTheList) {
    writeLocationFile(locationFile(3, three).bytes());
    FileLocDB db;
    db.load();
    // Given a name beforehand to show that a refused get() does not write to the record.
    LocationRecord r = location(u"untouched");
    EXPECT_FALSE(db.get(-1, r));
    EXPECT_FALSE(db.get(3, r));
    EXPECT_EQ(locationName(r), u"untouched");
    db.set(3, r);
    db.set(-1, r);
    db.set(1, location(u"Changed", 0.1, 0.2, 0.0, 5.5));
    EXPECT_EQ(names(db), (std::vector<std::u16string>{u"Zlin", u"Changed", u"Boston"}));
    ASSERT_TRUE(db.get(1, r));
    EXPECT_EQ(r.tzOffset, 5.5);
}

TEST_F(LocationFile, StartUpCopiesTheCurrentLocationAndWritesTheListBack) {
    writeLocationFile(locationFile(3, three).bytes());
    state.prefs.curLocation = 2;
    loadCurrentLocation(state.prefs, state.observer);
    expectSame(state.observer.location, three[2]);

    // An index outside the list leaves the cleared record.
    state.observer = Observer{};
    state.prefs.curLocation = 3;
    loadCurrentLocation(state.prefs, state.observer);
    EXPECT_EQ(locationName(state.observer.location), u"");
    EXPECT_EQ(state.observer.location.place.latitudeRad, 0.0);
    // The list is written back even when the index is out of range, and an unchanged list gives
    // the same bytes.
    EXPECT_EQ(test::readFile(path()), locationFile(3, three).bytes());
}

TEST_F(LocationFile, StartUpWithoutAFileUsesAndStoresTheBuiltInLocation) {
    loadCurrentLocation(state.prefs, state.observer);
    expectSame(state.observer.location, builtInLocation());
    EXPECT_TRUE(std::filesystem::exists(path()));
}

TEST(DeviceTimeZone, OffsetIsTheNegatedBiasInHours) {
    test::FakeSystemServices system;
    Records state;
    struct Case {
        std::optional<int> bias;
        double offset;
    };
    // The offset is the bias divided by -60, so a bias of -330 minutes gives 5.5 hours. Without a
    // bias the offset is 0.
    for (const Case& c : {Case{-60, 1.0}, Case{300, -5.0}, Case{-330, 5.5}, Case{0, 0.0}, Case{std::nullopt, 0.0}}) {
        // A value none of the cases expects, so a call that leaves the field alone fails, also
        // when there is no bias.
        state.observer.deviceTzOffset = 99.0;
        system.setBiasMinutes(c.bias);
        readDeviceTimeZone(state.observer);
        EXPECT_EQ(state.observer.deviceTzOffset, c.offset);
    }
}

}  // namespace
}  // namespace orbilo
