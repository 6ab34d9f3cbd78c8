/*
 * Exercises the satellite database in memory: storage ordered by catalogue number, and a view over
 * it sorted by name or by number. Adding and deleting change the storage at once, while the view
 * keeps its old entries until rebuildViews() runs, so most tests call that before using view
 * indices. The current satellite and the calls that set or search selections work on view
 * positions, while findById() and getById() use positions in catalogue order. Many tests choose
 * numbers that run against the names, so that mixing up the two kinds of index shows.
 */
#include "store/sat_db.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>


namespace orbilo {
namespace {

SatRecord sat(int32_t id, const std::string& name, bool selected = false) {
    SatRecord r;
    std::strncpy(r.name, name.c_str(), sizeof r.name - 1);
    r.elements.noradId = id;
    r.elements.meanMotion = id * 1e-3;
    r.selected = selected ? 1 : 0;
    return r;
}

// A failed ASSERT leaves only this helper, not the test that called it, so the test carries on
// after the failure.
void add(SatDB& db, const SatRecord& r) {
    bool isNew = false;
    ASSERT_TRUE(db.addOrReplace(r, isNew, false));
}

// The walk ends at the first index getById() refuses, so it needs no count and also shows where
// the valid indices end.
std::vector<int32_t> idOrder(const SatDB& db) {
    std::vector<int32_t> ids;
    SatRecord r;
    for (int16_t i = 0; db.getById(r, i); ++i) ids.push_back(r.elements.noradId);
    return ids;
}

// Follows the view in its current sort order. After adding or deleting, the result is only up to
// date once the views are rebuilt.
std::vector<std::string> viewNames(const SatDB& db) {
    std::vector<std::string> names;
    SatRecord r;
    for (int16_t i = 0; db.getByView(r, i); ++i) names.push_back(r.name);
    return names;
}

TEST(SatDB, InsertionKeepsCatalogueOrder) {
    SatDB db;
    for (int32_t id : {900, 120, 450}) {
        bool isNew = false;
        ASSERT_TRUE(db.addOrReplace(sat(id, "S" + std::to_string(id)), isNew, false));
        EXPECT_TRUE(isNew);
    }
    EXPECT_EQ(idOrder(db), (std::vector<int32_t>{120, 450, 900}));
    EXPECT_EQ(db.count(), 3);
}

TEST(SatDB, ReplacingAnExistingCatalogueNumber) {
    struct Case {
        bool keepName;
        const char* expectedName;
    };
    // keepName protects only the name: the orbital elements come from the imported record in both
    // cases.
    for (const Case& c : {Case{true, "MY STATION"}, Case{false, "ISS (ZARYA)"}}) {
        SatDB db;
        add(db, sat(100, "FIRST"));
        add(db, sat(25544, "MY STATION", false));
        SatRecord imported = sat(25544, "ISS (ZARYA)", true);
        imported.elements.meanMotion = 0.0675;
        // Starting from true shows that the call itself sets the flag to false for a replacement.
        bool isNew = true;
        ASSERT_TRUE(db.addOrReplace(imported, isNew, c.keepName));
        EXPECT_FALSE(isNew);
        EXPECT_EQ(db.count(), 2);
        SatRecord stored;
        ASSERT_TRUE(db.getById(stored, db.findById(25544)));
        EXPECT_STREQ(stored.name, c.expectedName) << "keepName " << c.keepName;
        EXPECT_EQ(stored.selected, 1);
        EXPECT_DOUBLE_EQ(stored.elements.meanMotion, 0.0675);
    }
}

TEST(SatDB, FindByIdOverEverySize) {
    // Odd catalogue numbers present, even ones missing, at every size up to past two blocks.
    for (int n = 0; n <= 70; ++n) {
        SatDB db;
        // Adding from the highest number down makes each record the new first one, so storage has
        // to shift each time.
        for (int i = n - 1; i >= 0; --i) add(db, sat(2 * i + 1, "S"));
        for (int i = 0; i < n; ++i) ASSERT_EQ(db.findById(2 * i + 1), i) << "size " << n;
        // The even numbers cover a miss before the first record (0), in each gap between
        // neighbours, and after the last (2n). With n = 2 the records are 1 and 3, and 0, 2 and 4
        // must be missed.
        for (int i = 0; i <= n; ++i) ASSERT_EQ(db.findById(2 * i), -1) << "size " << n;
        ASSERT_EQ(db.findById(2 * n + 1), -1);
    }
}

TEST(SatDB, GrowsByBlocksAndStaleViewsStayInBounds) {
    SatDB db;
    // The numbers run from 1000 down to 969 and fill the first block of 32 exactly, so the next
    // insertion has to grow the storage.
    for (int i = 0; i < 32; ++i) add(db, sat(1000 - i, "S" + std::to_string(i)));
    EXPECT_EQ(db.capacity(), 32);
    db.rebuildViews();
    db.viewById();

    add(db, sat(1, "NEW"));
    EXPECT_EQ(db.capacity(), 64);
    EXPECT_EQ(db.count(), 33);
    // Before the rebuild the view still shows its 32 records and nothing beyond.
    SatRecord r;
    EXPECT_TRUE(db.getByView(r, 31));
    // The new number 1 comes first in the catalogue and moves 1000 from index 31 to 32. The old
    // view entry must still reach the same record.
    EXPECT_EQ(r.elements.noradId, 1000);
    EXPECT_FALSE(db.getByView(r, 32));
    EXPECT_FALSE(db.setSelected(32, SelectOp::Set));
    EXPECT_EQ(db.selectAndMakeCurrent(1), -1);  // selected, but not in the view yet

    db.rebuildViews();
    ASSERT_TRUE(db.getByView(r, 0));
    EXPECT_EQ(r.elements.noradId, 1);
    EXPECT_EQ(r.selected, 1);
    ASSERT_TRUE(db.getByView(r, 32));
    // The rebuild keeps the sort by number. By name the last entry would be "S9", which is number
    // 991.
    EXPECT_EQ(r.elements.noradId, 1000);
}

TEST(SatDB, DeletedStorageIsReused) {
    SatDB db;
    for (int i = 1; i <= 32; ++i) add(db, sat(i, "S"));
    // 99 isn't in the database, so only three of these four deletions take effect: 32 - 3 = 29.
    for (int32_t id : {1, 17, 32, 99}) db.deleteById(id, false);
    EXPECT_EQ(db.count(), 29);
    for (int32_t id : {40, 41, 42}) add(db, sat(id, "S"));
    EXPECT_EQ(db.capacity(), 32);
    EXPECT_EQ(db.findById(17), -1);
    // Numbers 2 to 16, 18 to 31 and 40 to 42 remain. That is 15 + 14 + 3 = 32 records, which puts
    // 42 at index 31.
    EXPECT_EQ(db.findById(42), 31);
    EXPECT_EQ(idOrder(db).front(), 2);
}

TEST(SatDB, RefusesInsertsBeyondTheLargestCount) {
    SatDB db;
    // 32767 is the largest int16_t, the type used for indices, so one more record would have no
    // valid position.
    for (int id = 1; id <= SatDB::kMaxRecords; ++id) add(db, sat(id, "S"));
    EXPECT_EQ(db.count(), 32767);
    bool isNew = true;
    EXPECT_FALSE(db.addOrReplace(sat(40000, "ONE TOO MANY"), isNew, false));
    EXPECT_FALSE(isNew);
    EXPECT_EQ(db.count(), 32767);
    EXPECT_EQ(db.findById(40000), -1);
    // Replacing needs no new slot and must still work when the database is full.
    EXPECT_TRUE(db.addOrReplace(sat(32767, "REPLACED"), isNew, false));
    db.rebuildViews();
    db.viewById();
    SatRecord last;
    ASSERT_TRUE(db.getByView(last, 32766));
    EXPECT_STREQ(last.name, "REPLACED");
}

TEST(SatDB, NameViewIgnoresCaseAndOrdersEqualNamesByCatalogueNumber) {
    SatDB db;
    add(db, sat(5, "beta"));
    add(db, sat(4, "Alpha"));
    add(db, sat(3, "GAMMA"));
    add(db, sat(2, "alpha"));
    add(db, sat(1, "ALPHA 2"));
    add(db, sat(6, "_under"));   // '_' lies between the upper and the lower case letters
    add(db, sat(7, "\xe9t\xe9"));  // 8-bit bytes compare unsigned, after every ASCII letter
    db.rebuildViews();
    // Letters compare as lower case, since '_' then sorts before "alpha"; compared as upper case,
    // it would come after every letter. "alpha" (2) and "Alpha" (4) count as equal names, so the
    // lower number goes first.
    EXPECT_EQ(viewNames(db),
              (std::vector<std::string>{"_under", "alpha", "Alpha", "ALPHA 2", "beta", "GAMMA", "\xe9t\xe9"}));
    db.viewById();
    EXPECT_EQ(db.viewMode(), SatViewMode::ById);
    EXPECT_EQ(viewNames(db),
              (std::vector<std::string>{"ALPHA 2", "alpha", "GAMMA", "Alpha", "beta", "_under", "\xe9t\xe9"}));
}

TEST(SatDB, SortColumnChangesKeepTheCurrentNumber) {
    SatDB db;
    add(db, sat(2, "A"));
    add(db, sat(1, "B"));
    db.rebuildViews();
    db.setCurrent(1);
    db.viewById();
    // The position is kept, not the satellite: index 1 was "B" in the name view and is "A" in the
    // number view. Rebuilding the views sets it back to 0.
    EXPECT_EQ(db.current(), 1);
    SatRecord r;
    ASSERT_TRUE(db.getByView(r, db.current()));
    EXPECT_STREQ(r.name, "A");
    db.rebuildViews();
    EXPECT_EQ(db.current(), 0);
}

TEST(SatDB, SetSelectedOperations) {
    SatDB db;
    add(db, sat(1, "A"));
    db.rebuildViews();
    struct Step {
        SelectOp op;
        int32_t expected;
    };
    // Set and Clear each occur twice in a row to show that repeating them changes nothing, unlike
    // Toggle.
    const Step steps[] = {{SelectOp::Set, 1},    {SelectOp::Set, 1},   {SelectOp::Toggle, 0}, {SelectOp::Toggle, 1},
                          {SelectOp::Clear, 0},  {SelectOp::Clear, 0}, {SelectOp::Toggle, 1}, {SelectOp::Clear, 0}};
    for (const Step& s : steps) {
        // The return value says whether the index was valid, not whether the satellite is now
        // selected.
        EXPECT_TRUE(db.setSelected(0, s.op));
        SatRecord r;
        ASSERT_TRUE(db.getByView(r, 0));
        EXPECT_EQ(r.selected, s.expected) << "op " << static_cast<int>(s.op);
    }
    EXPECT_EQ(db.countSelected(), 0);
    EXPECT_FALSE(db.setSelected(1, SelectOp::Set));
    EXPECT_FALSE(db.setSelected(-1, SelectOp::Set));
}

TEST(SatDB, SetCurrentIgnoresIndicesOutsideTheView) {
    SatDB db;
    for (int id : {1, 2, 3}) add(db, sat(id, "S"));
    db.rebuildViews();
    db.setCurrent(2);
    // 3 is the first index past the end. A refused index must leave the current one alone and not
    // clamp it.
    for (int16_t bad : {int16_t(-1), int16_t(3), int16_t(32767)}) db.setCurrent(bad);
    EXPECT_EQ(db.current(), 2);
}

// Satellites A..F in name order with B, D and F selected. Their catalogue
// numbers run the other way, so a walk over id order instead of view order shows.
class SixSatellites : public ::testing::Test {
protected:
    // The letters double as view indices in name order, A being 0 and F being 5. They stop
    // matching once a test calls viewById().
    enum { A, B, C, D, E, F };
    void SetUp() override {
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        // The numbers run from 60 for A down to 10 for F.
        for (int i = 0; i < 6; ++i) add(db, sat(60 - 10 * i, names[i], i == B || i == D || i == F));
        db.rebuildViews();
    }
    std::vector<int16_t> tracked(int16_t start, int32_t trackedSats) {
        TrackedIndices out{};
        const int16_t n = db.collectTracked(out, start, trackedSats);
        // Only the first n entries are filled in, so the rest of the fixed-size array is cut off.
        return {out.begin(), out.begin() + n};
    }
    SatDB db;
};

TEST_F(SixSatellites, TrackedSetAlternatesAfterAndBefore) {
    // The start comes first, then the nearest selected one after it, then the nearest before it,
    // and so on in turn. D yields F, skipping E, and then B, skipping C. The number asked for
    // includes the start.
    EXPECT_EQ(tracked(D, 3), (std::vector<int16_t>{D, F, B}));
    EXPECT_EQ(tracked(D, 1), (std::vector<int16_t>{D}));
    EXPECT_EQ(tracked(D, 20), (std::vector<int16_t>{D, F, B}));
    EXPECT_EQ(tracked(B, 2), (std::vector<int16_t>{B, D}));
    EXPECT_EQ(tracked(F, 2), (std::vector<int16_t>{F, D}));  // nothing after F: the turn passes
    EXPECT_EQ(tracked(F, 3), (std::vector<int16_t>{F, D, B}));
    for (int i = A; i <= F; ++i) db.setSelected(static_cast<int16_t>(i), SelectOp::Set);
    // With all six selected, C is followed by D (after), B (before) and E (after), and the limit
    // of 4 stops it before A.
    EXPECT_EQ(tracked(C, 4), (std::vector<int16_t>{C, D, B, E}));
}

TEST_F(SixSatellites, TrackedSatsOutsideItsRangeIsClamped) {
    // A value below 1 counts as 1, so a selected start is still returned.
    EXPECT_EQ(tracked(D, 0), (std::vector<int16_t>{D}));
    EXPECT_EQ(tracked(D, -4), (std::vector<int16_t>{D}));
    for (int i = A; i <= F; ++i) db.setSelected(static_cast<int16_t>(i), SelectOp::Set);
    EXPECT_EQ(tracked(A, 1000).size(), 6u);
}

TEST_F(SixSatellites, NoTrackedSetWithoutASelectedStart) {
    // C exists but isn't selected; -1 and 6 lie just outside the view. None of them may fall back
    // to a neighbour.
    for (int16_t start : {int16_t(C), int16_t(-1), int16_t(6), int16_t(-300)}) EXPECT_TRUE(tracked(start, 3).empty()) << start;
    SatDB empty;
    TrackedIndices out{};
    EXPECT_EQ(empty.collectTracked(out, 0, 3), 0);
}

TEST_F(SixSatellites, MovingCurrentToSelectedLooksForwardThenBackward) {
    SatRecord r;
    db.setCurrent(C);
    ASSERT_TRUE(db.moveCurrentToSelected(r));
    // B and D are equally near to C, so ending up on D shows that forward is tried first.
    EXPECT_EQ(db.current(), D);
    EXPECT_STREQ(r.name, "D");

    db.setSelected(F, SelectOp::Clear);
    db.setCurrent(E);
    ASSERT_TRUE(db.moveCurrentToSelected(r));
    // With F cleared nothing is selected after E, so the search turns back and finds D.
    EXPECT_EQ(db.current(), D);

    for (int16_t i : {int16_t(B), int16_t(D)}) db.setSelected(i, SelectOp::Clear);
    db.setCurrent(E);
    EXPECT_FALSE(db.moveCurrentToSelected(r));
    // When nothing is selected, the call fails and leaves the current position where it was.
    EXPECT_EQ(db.current(), E);
    EXPECT_FALSE(SatDB().moveCurrentToSelected(r));
}

TEST_F(SixSatellites, PreviousAndNextSelected) {
    struct Case {
        int16_t from;
        bool forward;
        bool found;
        int16_t to;
    };
    const Case cases[] = {
        {D, true, true, F},   {F, true, false, F},  {E, true, true, F},   {5, true, false, 5},
        {-1, true, true, B},  {-9, true, true, B},  {D, false, true, B},  {B, false, false, B},
        {0, false, false, 0}, {-2, false, false, -2}, {40, false, true, F}, {C, false, true, B},
    };
    // The index is both input and output, and a failed search leaves it unchanged. A start outside
    // the view is allowed: -9 searches forward from the beginning, and 40 searches backward from
    // the end and finds F.
    for (const Case& c : cases) {
        int16_t index = c.from;
        const bool found = c.forward ? db.nextSelected(index) : db.prevSelected(index);
        EXPECT_EQ(found, c.found) << c.from << (c.forward ? " next" : " prev");
        EXPECT_EQ(index, c.to) << c.from << (c.forward ? " next" : " prev");
    }
    // firstSelected() ignores the value passed in: it returns B (1) although the index starts at
    // 4.
    int16_t index = 4;
    ASSERT_TRUE(db.firstSelected(index));
    EXPECT_EQ(index, B);
}

TEST_F(SixSatellites, SelectAndMakeCurrentFindsTheViewIndex) {
    EXPECT_EQ(db.selectAndMakeCurrent(40), C);  // C is catalogue number 40
    EXPECT_EQ(db.current(), C);
    // C wasn't selected before, so it joins B, D and F.
    EXPECT_EQ(db.countSelected(), 4);
    db.viewById();
    // Sorted by number the view holds 10, 20, 30, 40, 50 and 60, so 40 moves from index 2 to 3.
    EXPECT_EQ(db.selectAndMakeCurrent(40), 3);
    EXPECT_EQ(db.selectAndMakeCurrent(60), 5);
    EXPECT_EQ(db.current(), 5);
    EXPECT_EQ(db.selectAndMakeCurrent(12345), -1);
    EXPECT_EQ(db.current(), 5);
}

TEST_F(SixSatellites, DeletingSelectedWhileWalkingTheView) {
    // The count is taken before the loop because it falls with each deletion. Testing db.count()
    // instead, the walk would stop at index 4 once B and D were gone, and F would stay.
    const int16_t before = db.count();
    SatRecord r;
    for (int16_t i = 0; i < before; ++i) {
        ASSERT_TRUE(db.getByView(r, i));
        // Deleting without a rebuild leaves the view's positions alone, so the next index still
        // reaches the next satellite.
        if (r.selected) db.deleteById(r.elements.noradId, false);
    }
    EXPECT_EQ(db.count(), 3);
    db.rebuildViews();
    EXPECT_EQ(viewNames(db), (std::vector<std::string>{"A", "C", "E"}));
    EXPECT_EQ(db.countSelected(), 0);
}

TEST_F(SixSatellites, DeletionWithRebuildMakesTheFirstCurrent) {
    db.setCurrent(E);
    db.deleteById(12345, true);  // unknown: nothing happens
    EXPECT_EQ(db.current(), E);
    EXPECT_EQ(db.count(), 6);
    // The rebuild makes index 0 current rather than following E, which itself moves from index 4
    // to 3.
    db.deleteById(30, true);  // D
    EXPECT_EQ(db.current(), 0);
    EXPECT_EQ(viewNames(db), (std::vector<std::string>{"A", "B", "C", "E", "F"}));
}

}  // namespace
}  // namespace orbilo
