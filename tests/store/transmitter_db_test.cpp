/*
 * Checks how a transmitter list is read from text, judged entry by entry, merged into a database
 * and kept in a file. The reading tests compare the accepted transmitters as well as the reason
 * given for each skipped entry. The database tests pass kListJson through updateTransmitters and
 * then edit, update, save, reload or damage what is stored. They construct a FakeSystemServices
 * before the database, because it supplies the temporary data folder and deletes it when the test
 * ends.
 */
#include "store/transmitter_db.h"

#include <gtest/gtest.h>

#include <fstream>

#include "store/file_io.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

// Entries as the public list exports them: nulls, integers, extra fields.
constexpr const char* kListJson = R"([
 {"uuid":"iss-fm","description":"FM repeater","alive":true,"type":"Transceiver","uplink_low":145990000,
  "uplink_high":null,"uplink_drift":null,"downlink_low":437800000,"downlink_high":null,"downlink_drift":null,
  "mode":"FM","mode_id":1,"uplink_mode":"FM","invert":false,"baud":null,"norad_cat_id":25544,"status":"active",
  "service":"Amateur"},
 {"uuid":"fo29-lin","description":"Mode V/U linear","alive":true,"type":"Transponder","uplink_low":145900000,
  "uplink_high":146000000,"downlink_low":435800000,"downlink_high":435900000,"mode":"USB","uplink_mode":"LSB",
  "invert":true,"norad_cat_id":24278,"status":"active"},
 {"uuid":"no-freq","description":"nothing","norad_cat_id":1,"type":"Transmitter","uplink_low":null,
  "downlink_low":null,"mode":"CW","invert":false,"alive":false,"status":"inactive"},
 {"uuid":"bad-norad","norad_cat_id":"x","downlink_low":1}
])";

// Two of the four entries are usable. The other two must each leave a reason in skipped instead of
// failing the whole text.
TEST(TransmitterText, ReadsThePublicListForm) {
    const TransmitterText text = readTransmitterText(kListJson);
    ASSERT_TRUE(text.succeeded()) << text.error;
    ASSERT_EQ(text.transmitters.size(), 2u);
    const Transmitter& fm = text.transmitters[0];
    EXPECT_EQ(fm.uuid, "iss-fm");
    EXPECT_EQ(fm.noradId, 25544);
    EXPECT_EQ(fm.uplinkLowHz, 145990000.0);
    // The JSON null must come out as an absent value; a stored 0 would count as present and fail
    // here.
    EXPECT_FALSE(fm.uplinkHighHz);
    EXPECT_EQ(fm.downlinkLowHz, 437800000.0);
    EXPECT_FALSE(fm.isLinearTransponder());
    const Transmitter& linear = text.transmitters[1];
    EXPECT_TRUE(linear.isLinearTransponder());
    EXPECT_TRUE(linear.invert);
    EXPECT_EQ(linear.uplinkMode, "LSB");
    // Entries are numbered from 1: the third has null for both low frequencies, the fourth has the
    // string "x" as its catalogue number. The size is asserted first because the next lines index
    // into the list.
    ASSERT_EQ(text.skipped.size(), 2u);
    EXPECT_EQ(text.skipped[0], "entry 3: no frequency");
    EXPECT_EQ(text.skipped[1], "entry 4: field norad_cat_id is not a catalogue number");
}

TEST(TransmitterText, ReadsTheSameFieldsFromCsvInAnyOrder) {
    // The rows mix CRLF and LF endings, a quoted comma, a blank line, empty cells for absent
    // values, and both true/false and 1 for booleans.
    const TransmitterText text = readTransmitterText(
        "norad_cat_id,uuid,description,downlink_low,downlink_high,uplink_low,uplink_high,mode,invert,alive,ctcss_hz\r\n"
        "27607,so50,\"SO-50, FM\",436795000,,145850000,,FM,false,true,67.0\r\n"
        "\r\n"
        "24278,fo29,linear,435800000,435900000,145900000,146000000,USB,1,1,\n"
        "25544,iss,bad,abc,,,,FM,false,true,\n");
    ASSERT_TRUE(text.succeeded()) << text.error;
    ASSERT_EQ(text.transmitters.size(), 2u);
    EXPECT_EQ(text.transmitters[0].description, "SO-50, FM");
    EXPECT_EQ(text.transmitters[0].ctcssHz, 67.0);
    EXPECT_FALSE(text.transmitters[0].downlinkHighHz);
    EXPECT_TRUE(text.transmitters[1].invert);
    ASSERT_EQ(text.skipped.size(), 1u);
    EXPECT_EQ(text.skipped[0], "line 5: field downlink_low is not a frequency");
}

TEST(TransmitterText, RefusesTextsThatAreNoList) {
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"", "an empty text"},
        {"<!DOCTYPE html><html></html>", "an HTML page, not a transmitter list"},
        {"{\"uuid\":\"x\"}", "not a JSON array of transmitters"},
        {"[{\"uuid\":", "not a JSON document"},
        {"name,frequency\nx,1\n", "no CSV header naming uuid, norad_cat_id and the frequencies"},
    };
    // These texts fail as a whole, so the reason is in error and not in skipped. The text is
    // printed on a mismatch to tell which case failed.
    for (const Case& c : cases) EXPECT_EQ(readTransmitterText(c.text).error, c.error) << c.text;
}

TEST(TransmitterText, ProblemsOfSingleEntries) {
    // The baseline has just the fields a valid entry needs. Each case below spoils one thing, so
    // the problem reported has a single cause.
    Transmitter good;
    good.uuid = "u";
    good.noradId = 1;
    good.downlinkLowHz = 1e6;
    EXPECT_EQ(transmitterProblem(good), "");
    struct Case {
        // Lambdas without captures convert to plain function pointers, so a case must not capture
        // anything.
        void (*change)(Transmitter&);
        const char* problem;
    } const cases[] = {
        {[](Transmitter& t) { t.uuid.clear(); }, "no uuid"},
        {[](Transmitter& t) { t.noradId = 0; }, "no catalogue number"},
        {[](Transmitter& t) { t.downlinkLowHz.reset(); }, "no frequency"},
        {[](Transmitter& t) { t.uplinkLowHz = -5; }, "a frequency that is not above 0 Hz"},
        {[](Transmitter& t) { t.downlinkHighHz = 0.5e6; }, "downlink_high below downlink_low"},
        {[](Transmitter& t) { t.ctcssHz = 30; }, "a CTCSS tone outside 60-260 Hz"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one change from leaking into the next. For example,
        // 0.5e6 as the high downlink is wrong only against the baseline's low one of 1e6.
        Transmitter t = good;
        c.change(t);
        EXPECT_EQ(transmitterProblem(t), c.problem);
    }
}

// Shares catalogue number 25544 with iss-fm, so that satellite ends up with two transmitters. The
// quotes and the non-ASCII letter in the description have to come back unchanged from the file.
Transmitter repeater(const std::string& uuid, double downlinkHz) {
    Transmitter t;
    t.uuid = uuid;
    t.noradId = 25544;
    t.description = "FM \"voice\" repeater ünd";
    t.type = "Transceiver";
    t.downlinkLowHz = downlinkHz;
    t.uplinkLowHz = 145990000;
    t.mode = "FM";
    return t;
}

TEST(TransmitterDB, EditedByHandSurvivesUpdatesAndTheFileRoundTrip) {
    test::FakeSystemServices services;
    TransmitterDB db;
    std::string problem;
    ASSERT_TRUE(db.load(problem)) << problem;  // no file yet: an empty list
    EXPECT_TRUE(db.all().empty());

    ASSERT_EQ(updateTransmitters(db, "list", kListJson).merge.added, 2);
    // This is a copy, so the stored entry changes only when put accepts it.
    Transmitter mine = *db.find("iss-fm");
    mine.ctcssHz = 67.0;
    EXPECT_EQ(db.put(mine), "");
    // A refused put must leave the stored entry as it was, with its tone still 67.0.
    Transmitter invalid = mine;
    invalid.ctcssHz = 10;
    EXPECT_EQ(db.put(invalid), "a CTCSS tone outside 60-260 Hz");
    EXPECT_EQ(db.find("iss-fm")->ctcssHz, 67.0);
    EXPECT_EQ(db.put(repeater("own", 437.5e6)), "");

    // A later update changes what came from the list, not what the user set.
    std::string changed = kListJson;
    // Both numbers have nine digits, and 435810000 is still below the entry's downlink_high of
    // 435900000, so the entry stays valid and differs in one field.
    changed.replace(changed.find("435800000"), 9, "435810000");
    const TransmitterSourceResult update = updateTransmitters(db, "list", changed);
    // Of the three stored entries, fo29-lin is updated and iss-fm is kept because it went through
    // put. The entry "own" is not in the list, so it appears in none of the counts, yet it must
    // stay stored.
    EXPECT_EQ(update.merge.updated, 1);
    EXPECT_EQ(update.merge.kept, 1);
    EXPECT_EQ(transmitterSummaryLine(update), "list: 0 added, 1 updated, 0 unchanged, 1 edited by hand kept, 2 unusable");
    EXPECT_EQ(db.find("fo29-lin")->downlinkLowHz, 435810000.0);
    EXPECT_EQ(db.find("iss-fm")->ctcssHz, 67.0);

    ASSERT_TRUE(db.save());
    // A second database has nothing in memory, so whatever it holds after load came from the file.
    TransmitterDB again;
    ASSERT_TRUE(again.load(problem)) << problem;
    EXPECT_EQ(again.all(), db.all());
    EXPECT_EQ(again.forSatellite(25544).size(), 2u);
    EXPECT_TRUE(again.remove("own"));
    EXPECT_FALSE(again.remove("own"));
}

TEST(TransmitterDB, AFailedSourceChangesNothing) {
    test::FakeSystemServices services;
    TransmitterDB db;
    updateTransmitters(db, "list", kListJson);
    // Plain auto makes a copy, so this snapshot cannot change along with the database.
    const auto before = db.all();
    EXPECT_EQ(transmitterSummaryLine(updateTransmitters(db, "https://example.invalid/x", "<html>oops</html>")),
              "https://example.invalid/x: failed: an HTML page, not a transmitter list");
    // An empty array is well-formed JSON but still counts as a failed source, so it cannot pass
    // for a successful update.
    EXPECT_EQ(updateTransmitters(db, "empty", "[]").error, "no usable transmitter");
    EXPECT_EQ(db.all(), before);

    // A damaged file is reported and leaves the list in memory alone.
    const std::string path = dataFilePath(kTransmitterFileName);
    // The unnamed stream closes at the end of the statement, so the broken text is in the file
    // before load reads it.
    std::ofstream(path) << "[{\"uuid\": ";
    std::string problem;
    EXPECT_FALSE(db.load(problem));
    EXPECT_EQ(problem, path + ": not a JSON document");
    EXPECT_EQ(db.all(), before);
    // Kept aside before a save can write over it.
    std::ifstream kept(path + ".damaged");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[{\"uuid\": ");
}

}  // namespace
}  // namespace orbilo
