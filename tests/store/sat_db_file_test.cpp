/*
 * Fixes the on-disk form of the satellite database: a 2-byte version, a 2-byte count and then
 * records of 144 bytes in catalogue order. Expected files are spelled out as hex and compared with
 * what save() writes, or written to disk and read by load(). Files that don't match their count
 * still yield their complete records, and the original bytes are copied aside before a later save
 * can replace them. An empty database is written only after deletions, so a file that couldn't be
 * read isn't overwritten by nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "store/file_io.h"
#include "store/sat_db.h"
#include "support/fake_system_services.h"
#include "support/hex_bytes.h"

namespace orbilo {
namespace {

using test::hexBytes;
using test::hexZeros;

// At most 23 characters are copied, which leaves the last byte of the 24-byte name to the
// terminator.
SatRecord sat(int32_t id, const std::string& name, bool selected = false) {
    SatRecord r;
    std::strncpy(r.name, name.c_str(), sizeof r.name - 1);
    r.elements.noradId = id;
    r.selected = selected ? 1 : 0;
    return r;
}

// A record with every field set, so that a field written in the wrong place shows.
SatRecord issRecord() {
    SatRecord r = sat(25544, "ISS (ZARYA)", true);
    ElementSet& e = r.elements;
    e.launchYear = 98;
    e.launchNumber = 67;
    // The literal brings its own terminator, so these four bytes are 'A' and three NULs.
    std::memcpy(e.launchPiece, "A\0\0", 4);
    e.epochYear = 26;
    e.epochDay = 15.5;
    e.epochJd = 2461000.5;
    e.meanMotionDot = 0.0001;
    e.meanMotionDDot = -0.25;
    e.bstar = 0.125;
    e.inclination = 0.5;
    e.raan = 1.25;
    e.eccentricity = 0.0001;
    e.argPerigee = 2.0;
    e.meanAnomaly = 3.0;
    e.meanMotion = 1.5;
    e.elementSetNo = 999;
    e.revNumber = 123456;
    return r;
}

// Two hex digits make a byte, and numbers are stored low byte first: 25544 is 0x63c8 and becomes
// c8630000. The numbers in the margin are byte offsets within the record. Changing a field's place
// or size breaks files already saved.
const std::string kIssHex =
    "49535320285a415259412900" + hexZeros(12) +  // name, NUL-padded to 24
    "c8630000"                                   // 24 noradId 25544
    "6200" "4300" "41000000"                     // 28 launch year, number, piece
    "1a00" "0000"                                // 36 epoch year, gap
    "0000000000002f40"                           // 40 epochDay 15.5
    "00000040a4c64241"                           // 48 epochJd 2461000.5
    "2d431cebe2361a3f"                           // 56 meanMotionDot
    "000000000000d0bf"                           // 64 meanMotionDDot -0.25
    "000000000000c03f"                           // 72 bstar 0.125
    "000000000000e03f"                           // 80 inclination 0.5
    "000000000000f43f"                           // 88 raan 1.25
    "2d431cebe2361a3f"                           // 96 eccentricity
    "0000000000000040"                           // 104 argPerigee 2
    "0000000000000840"                           // 112 meanAnomaly 3
    "000000000000f83f"                           // 120 meanMotion 1.5
    "e703" "0000"                                // 128 elementSetNo, gap
    "40e20100"                                   // 132 revNumber
    "01000000" "00000000";                       // 136 selected, padding

// A record holding only a catalogue number 7 and the name "A".
const std::string kSmallHex = "4100" + hexZeros(22) + "07000000" + hexZeros(108) + hexZeros(8);

class SatDBFile : public ::testing::Test {
protected:
    std::string path() const { return dataFilePath("obSatDB.dat"); }
    void writeFile(const std::vector<uint8_t>& bytes) const {
        std::ofstream(path(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::vector<uint8_t> fileBytes() const {
        std::vector<uint8_t> bytes;
        // The limit of 16 MiB leaves ample room: 32767 records of 144 bytes and the header come to
        // under 5 MB.
        readFileBytes(path(), bytes, 1 << 24);
        return bytes;
    }
    bool fileExists() const {
        std::vector<uint8_t> bytes;
        return static_cast<bool>(readFileBytes(path(), bytes, 1));
    }
    test::FakeSystemServices services;
};

TEST_F(SatDBFile, SavesGoldenBytesInCatalogueOrder) {
    SatDB db;
    bool isNew = false;
    ASSERT_TRUE(db.addOrReplace(issRecord(), isNew, false));
    // Number 7 is added last but must be written first, since the file follows catalogue numbers
    // and not the order of insertion.
    ASSERT_TRUE(db.addOrReplace(sat(7, "A"), isNew, false));
    db.save();
    EXPECT_EQ(fileBytes(), hexBytes("0100" "0200" + kSmallHex + kIssHex));
    EXPECT_EQ(db.count(), 2);  // saving leaves the database as it was
    db.release();
    EXPECT_EQ(db.count(), 0);
    EXPECT_EQ(db.capacity(), 0);
}

TEST_F(SatDBFile, LoadsGoldenBytes) {
    writeFile(hexBytes("0100" "0200" + kSmallHex + kIssHex));
    SatDB db;
    db.load();
    ASSERT_EQ(db.count(), 2);
    SatRecord loaded;
    ASSERT_TRUE(db.getById(loaded, 1));
    const SatRecord expected = issRecord();
    // Comparing raw memory covers the gaps between the fields as well as the fields.
    EXPECT_EQ(std::memcmp(&loaded, &expected, sizeof loaded), 0);
}

TEST_F(SatDBFile, RoundTripIsByteIdentical) {
    SatDB db;
    bool isNew = false;
    for (int i = 0; i < 70; ++i) {
        SatRecord r = issRecord();
        // The numbers fall from 50000 to 47447, so each new record has to be inserted before those
        // already there.
        r.elements.noradId = 50000 - 37 * i;
        r.elements.meanAnomaly = i * 0.01;
        r.selected = i % 3 == 0;
        ASSERT_TRUE(db.addOrReplace(r, isNew, false));
    }
    db.save();
    const auto first = fileBytes();
    ASSERT_EQ(first.size(), 4u + 70 * 144);

    SatDB again;
    again.load();
    EXPECT_EQ(again.count(), 70);
    // Records 0, 3, 6 and so on up to 69 are selected, which makes 24.
    EXPECT_EQ(again.countSelected(), 24);
    EXPECT_EQ(again.viewMode(), SatViewMode::ByName);
    EXPECT_EQ(again.current(), 0);
    SatRecord r;
    EXPECT_TRUE(again.getByView(r, 69));  // views rebuilt by the load
    again.save();
    EXPECT_EQ(fileBytes(), first);
}

TEST_F(SatDBFile, MissingFileOrOtherVersionGivesAnEmptyDatabase) {
    SatDB db;
    db.load();
    EXPECT_EQ(db.count(), 0);
    EXPECT_EQ(db.capacity(), 32);
    // Read low byte first, these versions are 2, 256, 0 and -1. The second has the right bytes in
    // the wrong order.
    for (const char* version : {"0200", "0001", "0000", "ffff"}) {
        const auto bytes = hexBytes(std::string(version) + "0100" + kSmallHex);
        writeFile(bytes);
        db.load();
        EXPECT_EQ(db.count(), 0) << version;
        db.save();  // nothing was deleted: the unreadable file stays as it was
        EXPECT_EQ(fileBytes(), bytes) << version;
    }
}

TEST_F(SatDBFile, LoadsEveryCompleteRecordOfABadFileAndKeepsIt) {
    struct Case {
        const char* what;
        std::string hex;
        int16_t expected;
        bool kept;  // copied aside as damaged
    };
    const std::string two = kSmallHex + kIssHex;
    const Case cases[] = {
        {"empty file", "", 0, false},
        {"one byte", "01", 0, true},
        {"version only", "0100", 0, true},
        {"three bytes", "010002", 0, true},
        {"count 2", "0100" "0200" + two, 2, false},
        {"count 0", "0100" "0000" + two, 2, true},
        {"count 1 of 2 present", "0100" "0100" + two, 2, true},
        {"count 3, 2 present", "0100" "0300" + two, 2, true},
        {"count 32767, 2 present", "0100" "ff7f" + two, 2, true},
        {"second record cut short", "0100" "0200" + kSmallHex + kIssHex.substr(0, 2 * 143), 1, true},
        {"bytes after the last record", "0100" "0200" + two + "0000", 2, true},
        {"count -1", "0100" "ffff" + two, 2, true},
        {"count -32768", "0100" "0080" + two, 2, true},
    };
    // The file's size decides how many records load, not its count: (292 - 4) / 144 gives 2 for
    // each stored count tried here. With 143 bytes of the second record, only the first one loads.
    // Except for the empty file, a count that disagrees with the size marks the file as damaged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy left by the previous case would make this one look as if it had been kept.
        std::remove(dataFilePath("obSatDB.dat.damaged").c_str());
        writeFile(hexBytes(c.hex));
        SatDB db;
        db.load();
        EXPECT_EQ(db.count(), c.expected);
        EXPECT_EQ(db.loadedWhole(), !c.kept);
        SatRecord r;
        // The expected count is also the first index past the end, so no further record may show
        // up there.
        EXPECT_EQ(db.getByView(r, static_cast<int16_t>(c.expected)), false);
        std::vector<uint8_t> kept;
        EXPECT_EQ(static_cast<bool>(readFileBytes(dataFilePath("obSatDB.dat.damaged"), kept, 1 << 20)), c.kept);
        if (c.kept) {
            EXPECT_EQ(kept, hexBytes(c.hex));
        }
    }
}

TEST_F(SatDBFile, RepeatedCatalogueNumbersCollapseAfterTheFileIsKept) {
    auto record = [](int id, char name) {  // a one-letter name and a catalogue number below 256
        char head[8];
        std::snprintf(head, sizeof head, "%02x", name);
        char key[16];
        std::snprintf(key, sizeof key, "%02x000000", id);
        // One name byte and 23 zeros fill the name, 4 bytes hold the number and 116 zeros the
        // rest: 24 + 4 + 116 = 144.
        return head + hexZeros(23) + key + hexZeros(116);
    };
    // The four records hold three different numbers and stand out of order. 9X gives way to 9Z,
    // and sorting puts 5W at index 1.
    const auto bytes = hexBytes("0100" "0400" + record(9, 'X') + record(3, 'Y') + record(9, 'Z') + record(5, 'W'));
    writeFile(bytes);
    SatDB db;
    db.load();
    EXPECT_EQ(db.count(), 3);
    EXPECT_FALSE(db.loadedWhole());
    std::vector<uint8_t> kept;
    ASSERT_TRUE(readFileBytes(dataFilePath("obSatDB.dat.damaged"), kept, 1 << 20));
    // The copy must hold all four records, because the next save would write only three.
    EXPECT_EQ(kept, bytes);
    std::vector<std::string> loaded;
    SatRecord r;
    for (int16_t i = 0; db.getById(r, i); ++i) loaded.push_back(std::to_string(r.elements.noradId) + r.name);
    // A repeated catalogue number replaces the earlier record.
    EXPECT_EQ(loaded, (std::vector<std::string>{"3Y", "5W", "9Z"}));
    EXPECT_EQ(db.findById(5), 1);
}

TEST_F(SatDBFile, NameWithoutTerminatorIsCut) {
    const std::string unterminated(2 * 24, '5');  // 24 times 'U', no NUL
    writeFile(hexBytes("0100" "0100" + unterminated + kSmallHex.substr(unterminated.size())));
    SatDB db;
    db.load();
    SatRecord r;
    ASSERT_TRUE(db.getByView(r, 0));
    EXPECT_EQ(std::string(r.name), std::string(23, 'U'));
}

TEST_F(SatDBFile, EmptyDatabaseIsWrittenOnlyWhenSatellitesWereDeleted) {
    SatDB fresh;
    fresh.save();
    EXPECT_FALSE(fileExists());

    writeFile(hexBytes("0100" "0200" + kSmallHex + kIssHex));
    SatDB db;
    db.load();
    // Only the last deletion asks for the views to be rebuilt; the first leaves them stale for the
    // moment.
    db.deleteById(7, false);
    db.deleteById(25544, true);
    db.save();
    EXPECT_EQ(fileBytes(), hexBytes("0100" "0000"));
    db.release();
    // Releasing also drops the memory of the deletions, so this save doesn't count as emptying the
    // database.
    db.save();  // a released database writes nothing
    EXPECT_EQ(fileBytes(), hexBytes("0100" "0000"));

    // A count of 0 with no records behind it is a valid file, and loading it sets up the first
    // block of 32 as usual.
    db.load();
    EXPECT_EQ(db.count(), 0);
    EXPECT_EQ(db.capacity(), 32);
}

}  // namespace
}  // namespace orbilo
