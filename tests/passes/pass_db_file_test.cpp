/*
 * Pins down the bytes in which the pass list is stored, and what loading does with files that are
 * damaged or of another version. A file is a 16-bit version and a 16-bit count, low byte first,
 * followed by records of 304 bytes. The tests put a file in place from hex text or by saving a
 * list, load it, and compare the list, the file or the copy set aside as damaged with what is
 * expected. Saving releases the list's storage, so a list has to be loaded again before its passes
 * can be used further.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "passes/pass_db.h"
#include "store/file_io.h"
#include "support/fake_system_services.h"
#include "support/hex_bytes.h"

namespace orbilo {
namespace {

using test::hexBytes;
using test::hexZeros;

// Catalogue number 25544; sample 0 and sample 8 set, the rest zero.
PassRecord goldenPass() {
    // The fractions are sums of powers of two, so the doubles are exact and their bytes can be
    // written out by hand.
    PassRecord p;
    p.noradId = 25544;
    p.samples[0] = {2461000.5, 0.5, 1.25, 1, 0};
    p.samples[8] = {2461000.75, 0.125, 3.0, 0, 1};
    return p;
}

const std::string kGoldenHex =
    "c8630000" "00000000"                                                              // 0 noradId, reserved
    "00000040a4c64241" "000000000000e03f" "000000000000f43f" "01000000" "00000000"   // 8 sample 0
    + hexZeros(7 * 32) +                                                               // samples 1..7
    "00000060a4c64241" "000000000000c03f" "0000000000000840" "00000000" "01000000"   // 264 sample 8
    + hexZeros(8);                                                                     // 296 reserved

// A pass of catalogue number 1 whose record is otherwise zero.
const std::string kSmallHex = "01000000" + hexZeros(300);

class PassDBFile : public ::testing::Test {
protected:
    std::string path() const { return dataFilePath("obPassDB.dat"); }
    void writeFile(const std::vector<uint8_t>& bytes) const {
        // Opening truncates the old file, and the temporary stream closes at the end of the
        // statement, so a load that follows sees exactly these bytes.
        std::ofstream(path(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::vector<uint8_t> fileBytes() const {
        std::vector<uint8_t> bytes;
        readFileBytes(path(), bytes, 1 << 24);
        return bytes;
    }
    test::FakeSystemServices services;
};

TEST_F(PassDBFile, SavesGoldenBytesInListOrder) {
    PassDB db;
    PassRecord later = goldenPass();
    later.samples[0].time = 2461001.5;
    later.noradId = 1;
    // The later pass goes in first, so the file shows the earlier one in front only if the list
    // sorts by start time.
    ASSERT_TRUE(db.insertSorted(later));
    ASSERT_TRUE(db.insertSorted(goldenPass()));
    db.save();
    std::string laterHex = kGoldenHex;
    laterHex.replace(0, 8, "01000000");
    // Two hex digits make a byte, so the time at byte 8 of the record begins at digit 16.
    laterHex.replace(16, 16, "000000c0a4c64241");  // 2461001.5
    EXPECT_EQ(fileBytes(), hexBytes("0100" "0200" + kGoldenHex + laterHex));
    EXPECT_EQ(db.capacity(), 0);  // saving releases the storage
}

TEST_F(PassDBFile, LoadsGoldenBytesIgnoringReservedBytes) {
    std::string hex = kGoldenHex;
    // Digits 8 to 15 are the reserved bytes 4 to 7, and the last 16 digits are the reserved bytes
    // from 296 on.
    hex.replace(8, 8, "deadbeef");
    hex.replace(hex.size() - 16, 16, "0123456789abcdef");
    writeFile(hexBytes("0100" "0100" + hex));
    PassDB db;
    db.load();
    ASSERT_EQ(db.count(), 1);
    PassRecord p;
    ASSERT_TRUE(db.getAt(p, 0));
    const PassRecord expected = goldenPass();
    // The comparison covers the whole record, so the junk from the file must not have reached
    // memory; the save below then writes zeros in its place.
    EXPECT_EQ(std::memcmp(&p, &expected, sizeof p), 0);
    db.save();
    EXPECT_EQ(fileBytes(), hexBytes("0100" "0100" + kGoldenHex));
}

TEST_F(PassDBFile, RoundTripKeepsEveryPass) {
    PassDB db;
    for (int i = 0; i < 40; ++i) {
        PassRecord p = goldenPass();
        p.noradId = i;
        // 7 and 40 share no factor, so the 40 passes get 40 different days in mixed order: i = 1
        // gives 7 and i = 6 gives 2. Insertion has to sort them.
        p.samples[0].time += (i * 7) % 40;
        p.samples[4].elevation = i * 0.01;
        ASSERT_TRUE(db.insertSorted(p));
    }
    // The position is not kept in the file: the list loaded below starts at 0.
    db.setCurrent(7);
    db.save();
    const auto saved = fileBytes();
    PassDB again;
    again.load();
    EXPECT_EQ(again.count(), 40);
    EXPECT_EQ(again.capacity(), 64);  // 40 / 32 + 1 blocks
    EXPECT_EQ(again.current(), 0);
    again.save();
    EXPECT_EQ(fileBytes(), saved);
}

TEST_F(PassDBFile, LoadsEveryCompleteRecordOfABadFileAndKeepsIt) {
    struct Case {
        const char* what;
        std::string hex;
        int16_t expected;
        bool kept;  // copied aside as damaged
    };
    const std::string two = kSmallHex + kGoldenHex;
    // The records wholly present decide what is loaded, never the count. A copy is kept when the
    // two disagree, as with ffff, which reads as -1, or when the header is incomplete; an empty
    // file leaves nothing to keep. The record cut short has 300 of its 304 bytes.
    const Case cases[] = {
        {"empty file", "", 0, false},
        {"version only", "0100", 0, true},
        {"count 2", "0100" "0200" + two, 2, false},
        {"count 0", "0100" "0000" + two, 2, true},
        {"count 1 of 2 present", "0100" "0100" + two, 2, true},
        {"count 5, 2 present", "0100" "0500" + two, 2, true},
        {"count 32767, 2 present", "0100" "ff7f" + two, 2, true},
        {"second record cut short", "0100" "0200" + kSmallHex + kGoldenHex.substr(0, 2 * 300), 1, true},
        {"count -1", "0100" "ffff" + two, 2, true},
        {"count -32768", "0100" "0080" + two, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy left by the previous case would pass for one made by this case.
        std::remove(dataFilePath("obPassDB.dat.damaged").c_str());
        writeFile(hexBytes(c.hex));
        PassDB db;
        db.load();
        EXPECT_EQ(db.count(), c.expected);
        // Even an empty list has room for one block of 32 after loading.
        EXPECT_GE(db.capacity(), 32);
        std::vector<uint8_t> kept;
        // The read fails when there is no copy, so its result tells whether one was made.
        EXPECT_EQ(static_cast<bool>(readFileBytes(dataFilePath("obPassDB.dat.damaged"), kept, 1 << 20)), c.kept);
        if (c.kept) {
            EXPECT_EQ(kept, hexBytes(c.hex));
        }
    }
}

TEST_F(PassDBFile, OtherVersionLoadsEmptyAndIsReplacedOnlyByNewPasses) {
    const auto version2 = hexBytes("0200" "0100" + kSmallHex);
    writeFile(version2);
    PassDB db;
    db.load();
    EXPECT_EQ(db.count(), 0);
    EXPECT_EQ(db.capacity(), 64);
    // Nothing was added to the list, so saving must leave the file of the other version byte for
    // byte as it was.
    db.save();
    EXPECT_EQ(fileBytes(), version2);

    // The save released the storage, so the list is loaded afresh before a pass is added. That new
    // pass is what allows the file to be replaced.
    db.load();
    ASSERT_TRUE(db.insertSorted(goldenPass()));
    db.save();
    EXPECT_EQ(fileBytes(), hexBytes("0100" "0100" + kGoldenHex));
}

TEST_F(PassDBFile, EmptiedListIsWrittenAsAnEmptyFile) {
    writeFile(hexBytes("0100" "0100" + kGoldenHex));
    PassDB db;
    db.load();
    db.clear();
    db.save();
    // Unlike the list left empty by another version, one emptied on purpose is written: version 1,
    // count 0 and no records.
    EXPECT_EQ(fileBytes(), hexBytes("0100" "0000"));

    // The file is filled again so that purging has a pass to remove.
    writeFile(hexBytes("0100" "0100" + kGoldenHex));
    db.load();
    db.purgeOrphans(SatDB());  // no satellites: every pass goes
    db.save();
    EXPECT_EQ(fileBytes(), hexBytes("0100" "0000"));
}

TEST_F(PassDBFile, AFileReadInPartIsKeptBeforeItIsReplaced) {
    std::vector<uint8_t> bytes = {1, 0, 3, 0};  // version 1, three passes announced
    // After the header come one whole record and 10 bytes of a second, so one of the three
    // announced passes can be loaded.
    bytes.resize(4 + kPassRecordFileSize + 10, 0);  // one of them whole
    writeFile(bytes);
    ::testing::internal::CaptureStderr();
    PassDB db;
    db.load();
    // Only the load runs while stderr is captured, so the message naming the copy must come from
    // it.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(db.count(), 1);
    EXPECT_NE(err.find("obPassDB.dat.damaged"), std::string::npos) << err;
    std::vector<uint8_t> kept;
    // Nothing has been saved yet, so the copy must have been made by the load itself, before any
    // save could replace the file.
    ASSERT_TRUE(readFileBytes(dataFilePath("obPassDB.dat.damaged"), kept, 1 << 20));
    EXPECT_EQ(kept, bytes);
}

}  // namespace
}  // namespace orbilo
