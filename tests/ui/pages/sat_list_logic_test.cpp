// The satellite list's decisions without widgets: row texts and flags, taps,
// the horizon rule and type-ahead.
#include "ui/pages/sat_list_logic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/constants.h"
#include "engine/element_age.h"

namespace orbilo {
namespace {

// Only name, number, epoch and selection are filled in. The orbit itself keeps the record's
// defaults, which is enough for row texts, taps and searches but not for a propagation.
SatRecord makeRecord(const char* name, int32_t id, JulianDate epoch = 2461000.5, bool selected = false) {
    SatRecord r;
    std::strncpy(r.name, name, sizeof r.name - 1);
    r.elements.noradId = id;
    r.elements.epochJd = epoch;
    r.selected = selected ? 1 : 0;
    return r;
}

// A database of the named satellites, catalogue numbers 100, 101, ... in the
// order given, views rebuilt.
void fillDb(SatDB& db, const std::vector<std::string>& names) {
    int32_t id = 100;
    for (const std::string& name : names) {
        bool isNew = false;
        // Each name gets a number of its own, so no record replaces an earlier one. A failing
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(db.addOrReplace(makeRecord(name.c_str(), id++), isNew, false));
    }
    db.rebuildViews();
}

// An index outside the view gives an empty string, so a missing row fails a name comparison
// instead of showing leftover data.
std::string nameAt(const SatDB& db, int16_t viewIndex) {
    SatRecord r;
    return db.getByView(r, viewIndex) ? r.name : "";
}

TEST(SatListRow, TextsAndFlagsOfARecord) {
    SatDB db;
    bool isNew = false;
    db.addOrReplace(makeRecord("ISS (ZARYA)", 25544, 2461000.5, true), isNew, false);
    db.addOrReplace(makeRecord("HST", 20580, 2461000.5), isNew, false);
    db.rebuildViews();  // name view: HST, ISS; current 0

    const SatListRow hst = satListRow(db, 0, 2461003.9);
    EXPECT_TRUE(hst.present);
    EXPECT_TRUE(hst.current);
    EXPECT_FALSE(hst.selected);
    EXPECT_EQ(hst.name, "HST");
    EXPECT_EQ(hst.id, "20580");
    EXPECT_EQ(hst.age, "3");  // 3.4 days, truncated

    const SatListRow iss = satListRow(db, 1, 2461003.9);
    EXPECT_FALSE(iss.current);
    EXPECT_TRUE(iss.selected);

    // With two records the valid rows are 0 and 1, so 2 is the first index past the end and -1 the
    // last one before the start.
    EXPECT_FALSE(satListRow(db, 2, 2461003.9).present);
    EXPECT_FALSE(satListRow(db, -1, 2461003.9).present);
}

TEST(SatListRow, AgeTruncatesTowardZeroAndMarksStaleSetsPastFourteenDays) {
    struct Case {
        double daysSinceEpoch;
        const char* age;
        bool stale;
    };
    // Staleness follows the whole days shown, not the fraction: 14.9 is cut to 14 and stays fresh,
    // 15.0 gives 15 and is stale. The 15.0 case is exact in a double (2461015.5 - 2461000.5), so
    // it cannot slip to 14 by rounding.
    const Case cases[] = {
        {0.2, "0", false},   {-0.7, "0", false},  // elements from the future: toward zero, not -1
        {-1.5, "-1", false}, {14.9, "14", false},  // fourteen whole days still count as fresh
        {15.0, "15", true},  {400.2, "400", true},
    };
    SatDB db;
    bool isNew = false;
    db.addOrReplace(makeRecord("SAT", 1, 2461000.5), isNew, false);
    db.rebuildViews();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysSinceEpoch);
        const SatListRow row = satListRow(db, 0, 2461000.5 + c.daysSinceEpoch);
        EXPECT_EQ(row.age, c.age);
        EXPECT_EQ(row.stale, c.stale);
    }
}

TEST(SatListRow, DamagedEpochGivesADefinedAge) {
    ElementSet e;
    // Converting a NaN, or a double beyond the integer's range, to an integer is undefined
    // behaviour in C++, so both epochs have to be caught before any such conversion. NaN must give
    // 0, and an epoch absurdly far in the past must still give a positive age.
    e.epochJd = std::nan("");
    EXPECT_EQ(elementAgeDays(e, 2461000.5), 0);
    e.epochJd = -1e300;
    EXPECT_GT(elementAgeDays(e, 2461000.5), 0);
}

TEST(SatListTaps, BoxColumnTogglesOtherColumnsOnlyMoveTheCurrentRow) {
    struct Case {
        int16_t row;
        int column;
        bool moves;
        bool toggles;
    };
    const Case cases[] = {
        {2, kColumnBox, true, true},   {2, kColumnName, true, false}, {0, kColumnBox, false, true},
        {0, kColumnAge, false, false}, {1, -1, true, false},  // right of the last column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "/" << c.column);
        // A new database for each case starts with row 0 current and nothing selected. That is why
        // taps on row 0 expect no move, and why one toggle must leave the flag at 1.
        SatDB db;
        fillDb(db, {"A", "B", "C"});
        const RowTap tap = tapRow(db, c.row, c.column);
        EXPECT_EQ(tap.currentMoved, c.moves);
        EXPECT_EQ(tap.toggled, c.toggles);
        EXPECT_EQ(db.current(), c.row);
        SatRecord r;
        db.getByView(r, c.row);
        EXPECT_EQ(r.selected, c.toggles ? 1 : 0);
    }
}

TEST(SatListTaps, TapBelowTheRowsChangesNothing) {
    SatDB db;
    fillDb(db, {"A", "B"});
    // Row 5 of two, in the very column that would toggle if the row existed.
    const RowTap tap = tapRow(db, 5, kColumnBox);
    EXPECT_FALSE(tap.currentMoved);
    EXPECT_FALSE(tap.toggled);
    EXPECT_EQ(db.current(), 0);
    EXPECT_EQ(db.countSelected(), 0);
}

TEST(SatListTaps, HeadingsSwitchViewsAndKeepTheCurrentNumber) {
    SatDB db;
    // Catalogue numbers 100, 101, 102 in this order: names sort C < D < E
    // differently from the numbers.
    fillDb(db, {"E", "C", "D"});
    db.setCurrent(0);
    EXPECT_EQ(nameAt(db, 0), "C");
    EXPECT_TRUE(tapHeading(db, kColumnId));
    EXPECT_EQ(db.viewMode(), SatViewMode::ById);
    EXPECT_EQ(db.current(), 0);
    EXPECT_EQ(nameAt(db, 0), "E");  // the same number now names another satellite
    // The box and age columns have no order of their own: the tap is answered with false and the
    // view stays by number.
    EXPECT_FALSE(tapHeading(db, kColumnBox));
    EXPECT_FALSE(tapHeading(db, kColumnAge));
    EXPECT_EQ(db.viewMode(), SatViewMode::ById);
    EXPECT_TRUE(tapHeading(db, kColumnName));
    EXPECT_EQ(db.viewMode(), SatViewMode::ByName);
}

TEST(SatListSelection, HorizonRule) {
    struct Case {
        double elevationDeg;
        double rangeRate;
        bool selected;
    };
    // At 0 degrees or higher the range rate plays no part. Below that, a satellite counts only
    // while it comes nearer, so a range rate of exactly 0 is not enough, and only down to a limit
    // that these cases place between -4.99 and -6 degrees.
    const Case cases[] = {
        {0.0, 3.0, true},     {12.0, 1.0, true},   {-3.0, -1.0, true},  {-3.0, 1.0, false},
        {-3.0, 0.0, false},   {-4.99, -0.1, true}, {-6.0, -2.0, false}, {-90.0, -5.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elevationDeg << " " << c.rangeRate);
        LookAngles look;
        look.elevation = c.elevationDeg * kDegree;
        look.rangeRate = c.rangeRate;
        EXPECT_EQ(selectedByHorizon(look), c.selected);
    }
}

TEST(SatListSelection, FailedPropagationIsDeselected) {
    SatDB db;
    bool isNew = false;
    SatRecord broken = makeRecord("BROKEN", 7, 2461000.5, true);  // no orbit: mean motion 0
    db.addOrReplace(broken, isNew, false);
    db.rebuildViews();
    // The record goes in selected, so a count of 0 shows that the failure cleared the flag and did
    // not merely leave it alone.
    selectAboveHorizon(db, GeoPoint{}, 2461000.5);
    EXPECT_EQ(db.countSelected(), 0);
}

TEST(SatListTypeAhead, FindsTheFirstNameStartingWithTheTypedText) {
    SatDB db;
    fillDb(db, {"NOAA 19", "ISS (ZARYA)", "IRIDIUM 7", "iss deb", "HST"});
    // Name view: HST, IRIDIUM 7, ISS (ZARYA), iss deb, NOAA 19.
    TypeAhead typing;
    // "i" stops at IRIDIUM 7, "iSs " with its blank still fits ISS (ZARYA), and only the "d" rules
    // that out and moves on to iss deb. The typed text keeps its own case; only the comparison
    // ignores it.
    EXPECT_EQ(typing.type('i', 5000, db), 1);
    EXPECT_EQ(typing.type('S', 5400, db), 2);  // case does not matter
    EXPECT_EQ(typing.type('s', 5800, db), 2);
    EXPECT_EQ(typing.type(' ', 6000, db), 2);
    EXPECT_EQ(typing.type('d', 6100, db), 3);
    EXPECT_EQ(typing.typed(), "iSs d");
}

TEST(SatListTypeAhead, APauseStartsANewSearch) {
    SatDB db;
    fillDb(db, {"NOAA 19", "ISS", "HST"});
    TypeAhead typing;
    EXPECT_EQ(typing.type('n', 1000, db), 2);
    // One millisecond past the window. Had the "n" been kept, "nh" would match nothing and the
    // answer would be -1 instead of HST's row.
    EXPECT_EQ(typing.type('h', 1000 + TypeAhead::kWindowMs + 1, db), 0);
    EXPECT_EQ(typing.typed(), "h");
    EXPECT_EQ(typing.type('s', 1000 + 2 * TypeAhead::kWindowMs, db), 0);  // within the window of 'h'
    EXPECT_EQ(typing.typed(), "hs");
}

TEST(SatListTypeAhead, CounterWrapAndUnmatchedOrUnprintableKeys) {
    SatDB db;
    fillDb(db, {"NOAA 19", "ISS"});
    TypeAhead typing;
    // In unsigned 32-bit arithmetic 0x00000010 - 0xFFFFFF00 is 0x110, or 272, so the elapsed time
    // stays right across the wrap. Comparing the two counts directly would make the second key
    // seem earlier than the first.
    EXPECT_EQ(typing.type('n', 0xFFFFFF00u, db), 1);
    EXPECT_EQ(typing.type('o', 0x00000010u, db), 1);  // 272 ms later across the wrap
    EXPECT_EQ(typing.typed(), "no");
    EXPECT_EQ(typing.type('x', 0x00000020u, db), -1);
    EXPECT_EQ(typing.type('\r', 0x00000030u, db), -1);
    EXPECT_EQ(typing.type(' ', 0x10000000u, db), -1);  // a leading blank after a pause
    EXPECT_EQ(typing.typed(), "");
}

}  // namespace
}  // namespace orbilo
