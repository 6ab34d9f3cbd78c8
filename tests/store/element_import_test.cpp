/*
 * Writes small element files into a temporary data folder, imports them into a SatDB and checks
 * three things: the returned result, the records stored, and the exact wording of the messages.
 * The fixture holds the folder and an empty database, and its write() turns a list of lines into a
 * file whose path goes straight to importElementFile. That function is called either with a
 * callback for each group that cannot be read, or with an ImportMessages whose texts a Recorder
 * collects.
 */
#include "store/element_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/stop_request.h"
#include "support/fake_system_services.h"
#include "support/omm_fixtures.h"

namespace orbilo {
namespace {

// The digits after the catalogue number and designator are the epoch: 26314.17503267 is day
// 314.17503267 of year 26, the value the full-database test expects back. The last digit of each
// line is a checksum over the rest, here 6, so a hand edit has to bring it up to date.
const char* const kIss1 = "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996";
const char* const kIss2 = "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382";
const char* const kHst1 = "1 20580U 90037B   26289.81451817  .00006765  00000+0  20539-3 0  9991";
const char* const kHst2 = "2 20580  28.4738 328.5189 0002049  75.0606 285.0217 15.31972242807235";

// Both kinds of message go into one list, so a test can check their order and their number as well
// as their words.
struct Recorder : ImportMessages {
    std::vector<std::string> texts;
    void finished(const ImportResult&, const std::string& t) override { texts.push_back(t); }
    void databaseFull(const ImportResult&, const std::string& t) override { texts.push_back(t); }
};

class ElementImportTest : public ::testing::Test {
protected:
    // Uses one file name for every call, so a second call replaces the first file. The stream
    // closes on return, before the caller's import opens the path. An empty list gives an empty
    // file.
    std::string write(const std::vector<std::string>& lines) {
        const std::string path = (system.folder() / "in.tle").string();
        std::ofstream out(path);
        for (const auto& l : lines) out << l << "\n";
        return path;
    }
    test::FakeSystemServices system;
    SatDB db;
};

TEST_F(ElementImportTest, ImportsSelectedAndCountsTheSatellitesStored) {
    std::vector<std::string> failed;
    // The three BROKEN lines stand between two good groups and still have the shape of a group, so
    // the reader must report one failure and pick up again at HST.
    const auto r = importElementFile(db, write({"ISS (ZARYA)", kIss1, kIss2, "BROKEN", "1 garbage", "2 garbage",
                                                "HST  ", kHst1, kHst2}),
                                     [&](const ElementGroup& g) { failed.push_back(g.name); });
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.imported, 2);
    EXPECT_EQ(r.groups.unreadable(), 1);
    EXPECT_EQ(failed, std::vector<std::string>{"BROKEN"});
    ASSERT_EQ(db.count(), 2);
    EXPECT_EQ(db.countSelected(), 2);
    SatRecord rec;
    // Index 0 is the lowest catalogue number, not the first in the file: 20580 comes before 25544.
    ASSERT_TRUE(db.getById(rec, 0));
    EXPECT_STREQ(rec.name, "HST");  // trailing blanks removed, id order
    EXPECT_EQ(rec.elements.noradId, 20580);
}

TEST_F(ElementImportTest, ReimportKeepsTheUsersNameAndSelectsAgain) {
    importElementFile(db, write({"ISS", kIss1, kIss2}), nullptr);
    SatRecord rec;
    ASSERT_TRUE(db.getById(rec, 0));
    std::strcpy(rec.name, "Station");
    // Cleared here so that the 1 found after the second import can only have come from that
    // import.
    rec.selected = 0;
    bool isNew = true;
    db.addOrReplace(rec, isNew, false);
    importElementFile(db, write({"ISS (ZARYA)", kIss1, kIss2}), nullptr);
    ASSERT_TRUE(db.getById(rec, 0));
    EXPECT_STREQ(rec.name, "Station");
    EXPECT_EQ(rec.selected, 1);
}

// A full database still takes new elements for the satellites it holds,
// wherever they stand in the file; only new satellites find no room.
TEST_F(ElementImportTest, AFullDatabaseUpdatesItsSatellitesAndRefusesOnlyNewOnes) {
    SatRecord known;
    known.elements.noradId = 25544;
    // Earlier than day 314.17503267 in the file, so the check further down can tell the imported
    // elements from these.
    known.elements.epochDay = 300.0;
    bool isNew = false;
    ASSERT_TRUE(db.addOrReplace(known, isNew, false));
    SatRecord filler;
    // Fills the remaining 32766 places with ids 30001 to 62766. None of them is 20580 or 25544, so
    // HST stays unknown to the database and finds no room.
    for (int32_t id = 1; db.count() < SatDB::kMaxRecords; ++id) {
        filler.elements.noradId = id + 30000;
        ASSERT_TRUE(db.addOrReplace(filler, isNew, false));
    }
    Recorder messages;
    const auto r = importElementFile(
        db, write({"HST", kHst1, kHst2, "BROKEN", "1 x", "2 x", "ISS", kIss1, kIss2}), messages);
    EXPECT_EQ(db.count(), SatDB::kMaxRecords);
    EXPECT_EQ(r.notAdded, 1);
    EXPECT_EQ(r.imported, 1);
    SatRecord iss;
    ASSERT_TRUE(db.getById(iss, db.findById(25544)));
    EXPECT_DOUBLE_EQ(iss.elements.epochDay, 314.17503267);
    // The summary comes first and the refusal second, as a message of its own. The refused HST is
    // counted neither as imported nor as unreadable.
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"1 satellite imported, 1 group could not be read:\nline 4: BROKEN",
                                        "1 satellite was not added: the satellite database is full (32767 "
                                        "satellites)."}));
}

// One message for the whole file: what was stored, and the first few groups
// that could not be read with their places and reasons.
TEST_F(ElementImportTest, TheSummarySaysWhatWasImportedAndWhatNot) {
    // Column 9 is where the inclination starts in the second line of an element set, and the eight
    // characters fill the field.
    const std::string badInclination = test::withElementField(kHst2, 9, "999.0000");
    std::vector<std::string> sevenBroken;
    for (int i = 0; i < 7; ++i)
        for (const char* line : {"BROKEN", "1 x", "2 x"}) sevenBroken.push_back(line);
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        // Only the start of the expected message, so a case may leave out details that follow it.
        std::string summary;
        int imported;
    };
    const std::vector<Case> cases = {
        {"good groups", {"ISS", kIss1, kIss2, "HST", kHst1, kHst2}, "2 satellites imported", 2},
        {"one good group", {"ISS", kIss1, kIss2}, "1 satellite imported", 1},
        {"every group failing", {"BROKEN", "1 x", "2 x", "HST", kHst1, badInclination},
         "0 satellites imported, 2 groups could not be read:\nline 1: BROKEN\n"
         "line 4: HST: inclination 999 is out of range (0 to 180 degrees)",
         0},
        {"more failures than are named", sevenBroken,
         "0 satellites imported, 7 groups could not be read:\nline 1: BROKEN\nline 4: BROKEN\nline 7: BROKEN\n"
         "line 10: BROKEN\nline 13: BROKEN\nand 2 more",
         0},
        {"a line left over", {kIss1, kIss2, kHst1},
         "1 satellite imported\n\nline 3: 20580: the last line does not make a whole group", 1},
        {"prose", {"# Orbilo+", "", "A real-time satellite tracker.", "", "## Building", "make build"},
         "in.tle is not an element file.", 0},
        {"a table of numbers", {"0.0 1.5 2.5", "3.0 4.5 5.5", "6.0 7.5 8.5"}, "in.tle is not an element file.", 0},
        {"nothing", {}, "in.tle is not an element file.", 0},
        {"a document cut short", {"[{\"OBJECT_NAME\": \"ISS\","}, "in.tle cannot be read: not valid JSON", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database for each case, because count() is compared with the number this one
        // import stored.
        SatDB fresh;
        Recorder messages;
        const auto r = importElementFile(fresh, write(c.lines), messages);
        EXPECT_EQ(r.imported, c.imported);
        EXPECT_EQ(fresh.count(), c.imported);
        ASSERT_EQ(messages.texts.size(), 1u);
        // rfind with start position 0 can only match at the very beginning, so this is a "starts
        // with" check.
        EXPECT_EQ(messages.texts[0].rfind(c.summary, 0), 0u) << messages.texts[0];
    }
}

// The program asked to end while reading: the import says it stopped, and
// neither that the file was unreadable nor that it holds no element set.
TEST_F(ElementImportTest, AStoppedImportSaysSoAndIsNoRefusal) {
    // Set before the import begins, so the import meets the request at once and the message gives
    // 0 satellites.
    requestStop();
    Recorder messages;
    const auto r = importElementFile(db, write({"ISS", kIss1, kIss2}), messages);
    // Withdrawn before the checks, so the request does not stay pending for the tests that run
    // after this one.
    clearStopRequest();
    EXPECT_TRUE(r.opened);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.refused());
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Stopped before the end: 0 satellites imported"});
}

TEST_F(ElementImportTest, UnreadableFileImportsNothingAndSaysNothing) {
    Recorder messages;
    const auto r = importElementFile(db, (system.folder() / "missing.tle").string(), messages);
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.imported, 0);
    EXPECT_TRUE(messages.texts.empty());
    // On POSIX systems a directory can be opened for reading and fails only when it is read, so it
    // is a different case from a missing path.
    EXPECT_EQ(importElementFile(db, system.folder().string(), nullptr).opened, false);  // a directory
}

}  // namespace
}  // namespace orbilo
