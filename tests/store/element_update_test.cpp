/*
 * Follows downloaded element data from text to database: readSourceElements turns the text into a
 * SourceResult, applySource merges that into a SatDB and fills in its counters, and
 * sourceSummaryLine words the outcome. A result that carries an error must leave the database as
 * it was, and so must one that does not fit. The last tests cover the list of source addresses:
 * how its text is parsed, which addresses are refused, and how the file is created on first use.
 */
#include "store/element_update.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "store/element_sources.h"
#include "store/file_io.h"
#include "support/fake_system_services.h"
#include "support/omm_fixtures.h"
#include "support/station_database.h"

namespace orbilo {
namespace {

using test::goesForms;
using test::issForms;

using test::issOneDayLater;
using test::kIssOneDayLaterEpochDay;

TEST(ElementUpdate, WhatADownloadedTextGives) {
    // The defaults let rows that expect an error leave out the counts, which are not checked for
    // them.
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // empty: the source succeeds
        size_t records = 0;
        int unreadable = 0;
    };
    const std::string bad = "BROKEN\n1 nothing\n2 nothing\n";
    // Bad groups beside a good one only raise the unreadable count. With no good group at all the
    // whole source fails, as the two bad groups on their own show.
    const std::vector<Case> cases = {
        {"three-line", issForms().threeLine() + goesForms().threeLine(), "", 2},
        {"OMM JSON", test::ommJson({issForms().omm, goesForms().omm}), "", 2},
        {"a group that does not parse among good ones", issForms().threeLine() + bad, "", 1, 1},
        {"the same satellite twice", issForms().threeLine() + issOneDayLater(), "", 1},
        {"an HTML page", "<!DOCTYPE html>\n<html><body>Moved</body></html>\n", "an HTML page, not element data"},
        {"an HTML page without a document type", "\n  <HTML><head></head></HTML>", "an HTML page, not element data"},
        {"nothing", "", "no element data"},
        {"text that is not element data", bad + bad, "no element data"},
        {"a JSON document cut short", test::ommJson({issForms().omm}).substr(0, 200),
         "not element data: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SourceResult r = readSourceElements("https://example.test/x", c.text);
        // Compares only the start. An empty expectation matches any text here, so for the good
        // cases it is the succeeded() check below that rules out an error.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        EXPECT_EQ(r.succeeded(), c.error.empty());
        if (!r.succeeded()) continue;
        EXPECT_EQ(r.records.size(), c.records);
        EXPECT_EQ(r.unreadable, c.unreadable);
        // Downloaded records arrive unselected; the selection of a satellite the database already
        // knows has to come from the database.
        for (const SatRecord& record : r.records) EXPECT_EQ(record.selected, 0);
    }
    // The later of two element sets of one satellite is the one kept.
    const SourceResult twice = readSourceElements("u", issForms().threeLine() + issOneDayLater());
    ASSERT_EQ(twice.records.size(), 1u);
    EXPECT_EQ(twice.records[0].elements.epochDay, kIssOneDayLaterEpochDay);
}

class ElementUpdateTest : public ::testing::Test {
protected:
    // Adds or replaces the two records but does not empty the database, which matters to a test
    // that calls it a second time.
    void SetUp() override {
        // The user renamed the ISS and selected it; the Hubble is not selected.
        SatRecord iss = readSourceElements("u", issForms().threeLine()).records.at(0);
        std::strcpy(iss.name, "MY STATION");
        iss.selected = 1;
        SatRecord hst = readSourceElements("u", test::kHstThreeLine).records.at(0);
        bool isNew = false;
        db.addOrReplace(iss, isNew, false);
        db.addOrReplace(hst, isNew, false);
        db.rebuildViews();
    }

    // ASSERT macros cannot be used in a function that returns a value, so an unknown id is
    // recorded as a failure and the record comes back as it was constructed.
    SatRecord byId(int32_t id) const {
        SatRecord r;
        EXPECT_TRUE(db.getById(r, db.findById(id)));
        return r;
    }

    // A snapshot of all records in index order, for comparison before and after. With a full
    // database the index ends at 32767, the largest int16_t, and the loop stops there without
    // overflowing.
    std::vector<SatRecord> everything() const {
        std::vector<SatRecord> all(static_cast<size_t>(db.count()));
        for (int16_t i = 0; i < db.count(); ++i) db.getById(all[static_cast<size_t>(i)], i);
        return all;
    }

    SatDB db;
};

TEST_F(ElementUpdateTest, KnownSatellitesGetNewElementsKeepingNameAndSelection) {
    // The pass that adds nothing has to come first. SetUp does not remove GOES 19, so in the
    // opposite order it would still be there in the second pass and count() would give 3 instead
    // of 2.
    for (const bool addNew : {false, true}) {
        SCOPED_TRACE(addNew ? "adding new satellites" : "known satellites only");
        SetUp();
        SourceResult source = readSourceElements("https://example.test/s", issOneDayLater() + goesForms().threeLine());
        // Writes applied, updated, added and skipped back into the source, which is why the source
        // is not const.
        applySource(db, source, addNew);
        ASSERT_TRUE(source.applied);
        EXPECT_EQ(source.updated, 1);
        EXPECT_EQ(source.added, addNew ? 1 : 0);
        EXPECT_EQ(source.skipped, addNew ? 0 : 1);
        const SatRecord iss = byId(25544);
        EXPECT_STREQ(iss.name, "MY STATION");
        EXPECT_EQ(iss.selected, 1);
        EXPECT_EQ(iss.elements.epochDay, kIssOneDayLaterEpochDay);
        EXPECT_EQ(byId(20580).selected, 0);
        EXPECT_EQ(db.count(), addNew ? 3 : 2);
        if (!addNew) continue;
        const SatRecord goes = byId(60133);
        EXPECT_STREQ(goes.name, "GOES 19");
        EXPECT_EQ(goes.selected, 0);
        // The new satellite has its place in the views.
        SatRecord viewed;
        // In id order the three satellites are 20580, 25544 and 60133, so the new one stands at
        // position 2, counted from 0.
        db.viewById();
        ASSERT_TRUE(db.getByView(viewed, 2));
        EXPECT_EQ(viewed.elements.noradId, 60133);
    }
}

TEST_F(ElementUpdateTest, AFailedSourceChangesNothing) {
    const std::vector<SatRecord> before = everything();
    SourceResult failed = failedSource("https://example.test/s", "HTTP error 404");
    // Adding is allowed here, so nothing but the error keeps the database unchanged.
    applySource(db, failed, true);
    EXPECT_FALSE(failed.applied);
    const std::vector<SatRecord> after = everything();
    ASSERT_EQ(after.size(), before.size());
    // Compares the raw bytes of all records, so a change in any field shows without naming the
    // fields.
    EXPECT_EQ(std::memcmp(after.data(), before.data(), after.size() * sizeof(SatRecord)), 0);
}

TEST_F(ElementUpdateTest, ASourceTheDatabaseCannotHoldIsNotAppliedAtAll) {
    // Fill the database to its last record.
    SatRecord filler = byId(20580);
    bool isNew = false;
    // Two records are already there, so this adds 32765 with ids 400000 to 432764. They stay clear
    // of 60133, which must still count as new below.
    for (int32_t id = 400000; db.count() < SatDB::kMaxRecords; ++id) {
        filler.elements.noradId = id;
        ASSERT_TRUE(db.addOrReplace(filler, isNew, false));
    }
    db.rebuildViews();
    const std::vector<SatRecord> before = everything();
    SourceResult source = readSourceElements("u", issOneDayLater() + goesForms().threeLine());
    // The source holds an update for the ISS and one new satellite. Room is missing only for the
    // new one, yet the update must be held back too.
    applySource(db, source, true);
    EXPECT_FALSE(source.applied);
    EXPECT_EQ(source.error,
              "the satellite database is full (32767 satellites): 1 new satellites could not be added, so nothing "
              "of this source was applied");
    const std::vector<SatRecord> after = everything();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(std::memcmp(after.data(), before.data(), after.size() * sizeof(SatRecord)), 0);
    // Known satellites alone still fit.
    SourceResult known = readSourceElements("u", issOneDayLater());
    // Adding is still allowed, but this source has no new satellite and so needs no free record.
    applySource(db, known, true);
    EXPECT_TRUE(known.applied);
    EXPECT_EQ(byId(25544).elements.epochDay, kIssOneDayLaterEpochDay);
}

TEST(ElementUpdate, SummaryLines) {
    SourceResult good = readSourceElements("https://a.test/x", issForms().threeLine() + "B\n1 x\n2 y\n");
    good.updated = 1;
    good.skipped = 4;
    good.added = 2;
    EXPECT_EQ(sourceSummaryLine(good), "https://a.test/x: 1 updated, 2 added, 4 not in the database, 1 unreadable (line 4: B)");
    // A lone name at the end is named with its line and reason, but adds no "unreadable" count to
    // the summary.
    SourceResult cutShort = readSourceElements("https://c.test/z", issForms().threeLine() + "HST\n");
    cutShort.updated = 1;
    EXPECT_EQ(sourceSummaryLine(cutShort), "https://c.test/z: 1 updated, 0 added, 0 not in the database (line 4: HST: "
                                           "the last line does not make a whole group)");
    EXPECT_EQ(sourceSummaryLine(failedSource("https://b.test/y", "timed out after 30 s")),
              "https://b.test/y: failed: timed out after 30 s");
}

TEST(ElementSources, ParsedOnePerLineWithComments) {
    // Covers blanks around an address, a carriage return before the line end, an empty line, a #
    // with no space after it, and a last line without a line end.
    EXPECT_EQ(parseElementSources("# comment\n  https://a.test/1  \r\n\n#https://no.test\nhttp://b.test/2"),
              (std::vector<std::string>{"https://a.test/1", "http://b.test/2"}));
    EXPECT_EQ(parseElementSources(defaultElementSourcesText()), defaultElementSources());
    // An empty string means the address is accepted, so each built-in source has to pass the check
    // that is applied to addresses.
    for (const std::string& url : defaultElementSources()) EXPECT_EQ(elementSourceProblem(url), "") << url;
    struct Case {
        const char* url;
        const char* problem;
    };
    // Plain http, a numeric host and a port are all accepted. The address with three slashes has
    // the right scheme but nothing between the second and third slash, so it fails for want of a
    // host.
    for (const Case& c : {Case{"https://a.test/x", ""}, Case{"http://127.0.0.1:8080/x", ""},
                          Case{"file:///etc/passwd", "not an http:// or https:// address"},
                          Case{"ftp://a.test/x", "not an http:// or https:// address"},
                          Case{"https:///x", "the address names no host"},
                          Case{"https://a.test/a b", "the address holds a blank"}})
        EXPECT_EQ(elementSourceProblem(c.url), c.problem) << c.url;
}

TEST(ElementSources, WrittenWithTheDefaultsOnFirstUseThenReadAsTheUserLeftIt) {
    test::FakeSystemServices system;
    const auto path = system.folder() / kElementSourcesFileName;
    // No file exists yet, so this call both returns the defaults and creates the file, which the
    // check on the path below relies on.
    const ElementSources first = loadElementSources();
    EXPECT_EQ(first.problem, "");
    EXPECT_EQ(first.urls, defaultElementSources());
    ASSERT_TRUE(std::filesystem::exists(path));
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the next load reads it.
    std::ofstream(path) << "# mine\nhttps://mine.test/elements.txt\n";
    EXPECT_EQ(loadElementSources().urls, std::vector<std::string>{"https://mine.test/elements.txt"});
    // An empty file stays empty: the user removed every source.
    std::ofstream(path, std::ios::trunc).flush();
    // Only a missing file brings the defaults back; a file without addresses gives an empty list.
    EXPECT_TRUE(loadElementSources().urls.empty());
}

}  // namespace
}  // namespace orbilo
