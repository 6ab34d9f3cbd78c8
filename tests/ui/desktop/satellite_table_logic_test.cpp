// The satellites view's rows: filter as typed, sort by any column, the
// live look of selected satellites, the rise countdown and the actions.
#include "ui/desktop/satellite_table_logic.h"

#include <gtest/gtest.h>

#include "engine/constants.h"
#include "engine/message_box.h"
#include "store/element_import.h"
#include "store/sat_db.h"

namespace orbilo {
namespace {

// Runs the satellites table against a database filled from a sample element file. The fixture
// imports six satellites, leaves two of them selected and only then loads the table, so the rows
// carry that selection and ages for this one instant. Tests then filter, sort, or fill in look
// angles and rise times, and read the result back as an id list, a row or a cell text. Row numbers
// follow the current filter and sort, so a satellite is looked up again by its number after either
// changes. The last test changes the database itself and reloads the table before reading it.
constexpr JulianDate kNov10At18 = 2461355.25;  // 2026-11-10 18:00 UTC

class SatelliteTableTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test reads rows of a
        // database that was not filled.
        ASSERT_TRUE(importElementFile(db, ORBILO_TEST_DATA_DIR "/sample.tle").opened);
        ASSERT_EQ(db.count(), 6);
        // Clearing all six first gives a known start, from which the next call selects exactly
        // two; loading the table comes last so that it sees the final selection.
        setSelection(db, {20580, 25544, 33591, 38011, 48274, 60133}, SelectOp::Clear);  // imported selected
        setSelection(db, {25544, 33591}, SelectOp::Set);
        table.load(db, kNov10At18);
    }
    // The handler is installed through a free function and so outlasts the fixture, while the one
    // used below holds references to a test's locals. This runs even after a failed assertion has
    // left the body early.
    void TearDown() override { setMessageBoxHandler({}); }

    // Reads the rows in the order shown, so that one comparison checks both which rows are present
    // and how they are sorted.
    std::vector<int32_t> shownIds() const {
        std::vector<int32_t> ids;
        for (int i = 0; i < table.rowCount(); ++i) ids.push_back(table.row(i).noradId);
        return ids;
    }

    SatDB db;
    SatelliteTable table;
    // Angles are in radians, hence the factor; the third value is the height in kilometres, so
    // 0.046 is 46 m.
    GeoPoint greenwich{51.4769 * kDegree, 0.0, 0.046};
};

TEST_F(SatelliteTableTest, RowsInCatalogueOrderWithAgesByTheDeviceClock) {
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{20580, 25544, 33591, 38011, 48274, 60133}));
    // HST's elements are from day 289.8, NOAA 19's from 291.6: more than 14 days before November 10.
    for (int i = 0; i < table.rowCount(); ++i) {
        const SatelliteRow& r = table.row(i);
        EXPECT_EQ(r.stale, r.noradId == 20580 || r.noradId == 33591) << r.noradId;
        EXPECT_EQ(r.selected, r.noradId == 25544 || r.noradId == 33591) << r.noradId;
    }
    // Row 0 is HST. The clock stands at day 314.75 of the year and its elements at 289.8, an age
    // of about 24.95 days: whole days are cut off, not rounded to 25.
    EXPECT_EQ(table.text(0, SatColumn::Age, kNov10At18), "24");
}

TEST_F(SatelliteTableTest, FilterMatchesNamesAnywhereAndNumbersFromTheStart) {
    const struct {
        const char* typed;
        std::vector<int32_t> shown;
    } cases[] = {
        {"", {20580, 25544, 33591, 38011, 48274, 60133}},
        {"noaa", {33591}},
        {"S", {20580, 25544, 38011, 48274, 60133}},  // HST, ISS, SSOT, CSS, GOES
        {"255", {25544}},
        {"544", {}},  // the middle of a number does not count
        {"3", {33591, 38011}},
        {"zzz", {}},
    };
    for (const auto& c : cases) {
        // Each filter replaces the one before it: after "544" has emptied the table, "3" brings
        // two rows back.
        table.setFilter(c.typed);
        EXPECT_EQ(shownIds(), c.shown) << c.typed;
    }
}

TEST_F(SatelliteTableTest, SortsByAnyColumnWithEmptyLiveCellsLast) {
    // Without look angles every elevation cell would be empty and the elevation sort below would
    // have nothing to order.
    table.updateLive(greenwich, kNov10At18);
    table.sortBy(SatColumn::Name, true);
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{48274, 60133, 20580, 25544, 33591, 38011}));
    table.sortBy(SatColumn::Name, false);
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{38011, 33591, 25544, 20580, 60133, 48274}));
    table.sortBy(SatColumn::Age, true);
    EXPECT_EQ(table.row(table.rowCount() - 1).noradId, 20580);
    table.sortBy(SatColumn::Selected, true);
    // Selected rows come first in ascending order, and ties fall back to the catalogue number, not
    // to the previous order: HST was last by age and now leads the unselected rows.
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{25544, 33591, 20580, 38011, 48274, 60133}));

    // Which of the two stands higher is read from the rows, not written down as a fact. The lookup
    // by number is needed because the sorts have moved the rows.
    const bool issHigher = table.row(table.shownRowOf(25544)).look.elevation >
                           table.row(table.shownRowOf(33591)).look.elevation;
    for (const bool ascending : {true, false}) {
        table.sortBy(SatColumn::Elevation, ascending);
        const std::vector<int32_t> ids = shownIds();
        const std::vector<int32_t> live = {ids[0], ids[1]};
        // The ISS leads when it is higher and the order is descending, or lower and the order
        // ascending. With issHigher and ascending both true the test is false, and NOAA 19 is
        // expected first.
        EXPECT_EQ(live, (issHigher != ascending ? std::vector<int32_t>{25544, 33591}
                                                : std::vector<int32_t>{33591, 25544}));
        // Unselected satellites follow, in catalogue order, either way.
        EXPECT_EQ(std::vector<int32_t>(ids.begin() + 2, ids.end()), (std::vector<int32_t>{20580, 38011, 48274, 60133}));
    }
    // The filter and the sort hold together.
    table.setFilter("s");
    EXPECT_EQ(shownIds().size(), 5u);
}

TEST_F(SatelliteTableTest, LiveLookOfSelectedSatellitesOnly) {
    table.updateLive(greenwich, kNov10At18);
    SatRecord iss;
    ASSERT_TRUE(db.getById(iss, db.findById(25544)));
    // The expected look is worked out independently of the table: propagate to the instant, place
    // the observer at that same instant, then take the angles between them.
    SatPropagator satellite(iss.elements);
    SatState state;
    ASSERT_EQ(satellite.propagate(kNov10At18, state), kPropagateOk);
    ObserverFrame frame;
    frame.place = greenwich;
    observerEci(frame, kNov10At18);
    LookAngles look;
    lookAngles(look, frame, state);
    const SatelliteRow& row = table.row(table.shownRowOf(25544));
    ASSERT_TRUE(row.live);
    EXPECT_DOUBLE_EQ(row.look.elevation, look.elevation);
    EXPECT_DOUBLE_EQ(row.look.rangeRate, look.rangeRate);
    const int hst = table.shownRowOf(20580);
    EXPECT_FALSE(table.row(hst).live);
    for (const SatColumn c : {SatColumn::Elevation, SatColumn::Azimuth, SatColumn::Range, SatColumn::Sunlit,
                              SatColumn::NextRise})
        EXPECT_EQ(table.text(hst, c, kNov10At18), "");
}

// Minutes are rounded up and a zero part is dropped: 59.5 becomes 60 and reads "in 1 h". Being up
// wins over a known rise time, and no rise at all gives an empty text. A Julian date of this size
// resolves to about 40 microseconds, so 12 minutes ahead may come back a trace over 12 and must
// still not read 13.
TEST(RiseCountdown, MinutesHoursAndUp) {
    const JulianDate now = kNov10At18;
    const struct {
        std::optional<JulianDate> rise;
        bool up;
        const char* text;
    } cases[] = {
        {now + 12.0 / 1440, false, "in 12 min"},
        {now + 11.2 / 1440, false, "in 12 min"},  // rounded up: never "in 0 min" before the rise
        {now + 0.5 / 1440, false, "in 1 min"},
        {now + 59.5 / 1440, false, "in 1 h"},
        {now + 125.0 / 1440, false, "in 2 h 5 min"},
        {now + 12.0 / 1440, true, "up"},
        {std::nullopt, true, "up"},
        {std::nullopt, false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(riseCountdown(c.rise, c.up, now), c.text);
}

TEST_F(SatelliteTableTest, NextRiseShownForSelectedSatellites) {
    table.updateLive(greenwich, kNov10At18);
    // NOAA 19 has two rises, 12 and 144 minutes ahead, and the nearer one is expected. HST gets a
    // rise too, yet its cell must stay empty.
    table.setNextRises({{33591, kNov10At18 + 12.0 / 1440}, {33591, kNov10At18 + 0.1}, {20580, kNov10At18}});
    const int noaa = table.shownRowOf(33591);
    const bool up = table.row(noaa).look.elevation >= 0;
    EXPECT_EQ(table.text(noaa, SatColumn::NextRise, kNov10At18), up ? "up" : "in 12 min");
    EXPECT_EQ(table.text(table.shownRowOf(20580), SatColumn::NextRise, kNov10At18), "");  // not selected
}

TEST_F(SatelliteTableTest, SelectUnselectAndDeleteAfterAskingOnTheDatabase) {
    // The result counts satellites whose state changed: only 20580 does, as 25544 is already
    // selected and 99999 is not in the database.
    EXPECT_EQ(setSelection(db, {20580, 25544, 99999}, SelectOp::Set), 1);  // ISS was selected already
    EXPECT_EQ(db.countSelected(), 3);
    EXPECT_EQ(setSelection(db, {25544, 33591}, SelectOp::Clear), 2);
    EXPECT_EQ(db.countSelected(), 1);

    std::vector<std::string> asked;
    MessageAnswer answer = MessageAnswer::No;
    // The answer is captured by reference, so assigning to it later changes the reply without
    // installing a new handler.
    setMessageBoxHandler([&](const MessageRequest& r) {
        asked.push_back(r.caption);
        return answer;
    });
    EXPECT_EQ(deleteSatellites(db, {25544, 48274}), 0);
    EXPECT_EQ(db.count(), 6);
    answer = MessageAnswer::Yes;
    // The unknown number 99999 is passed over and not counted, so three ids give two deletions.
    EXPECT_EQ(deleteSatellites(db, {25544, 48274, 99999}), 2);
    EXPECT_EQ(db.count(), 4);
    EXPECT_EQ(db.findById(25544), -1);
    EXPECT_EQ(asked, (std::vector<std::string>{"Confirm", "Confirm"}));
    EXPECT_EQ(deleteSatellites(db, {}), 0);  // nothing chosen: not even asked
    EXPECT_EQ(asked.size(), 2u);
    table.load(db, kNov10At18);
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{20580, 33591, 38011, 60133}));
}

}  // namespace
}  // namespace orbilo
