/*
 * Exercises PassDB, a list of passes kept in order of start time, through its public calls alone.
 * Records built by a small helper go in singly or as a batch, and most tests read the list back as
 * pairs of id and start time to compare the whole order at once. The rest check the storage
 * growth, the largest count, the current position and the purge against a SatDB.
 */
#include "passes/pass_db.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace orbilo {
namespace {

// A Julian date ending in .5 is midnight UTC, so the hour offsets below read as clock times.
constexpr JulianDate kDay = 2461000.5;
constexpr double kHour = 1.0 / 24.0;

PassRecord pass(int32_t id, JulianDate start) {
    PassRecord p;
    p.noradId = id;
    // Sample 0 falls exactly on start, the time the list is ordered by; the others follow a minute
    // apart.
    for (int k = 0; k < kPassSamples; ++k) p.samples[k].time = start + k / 1440.0;
    return p;
}

// (catalogue number, start time) of every pass in list order.
std::vector<std::pair<int32_t, JulianDate>> contents(const PassDB& db) {
    std::vector<std::pair<int32_t, JulianDate>> out;
    PassRecord p;
    // The index cannot overflow: a full list holds 32767 passes, so getAt already fails at i =
    // 32767, the largest int16_t, before another increment.
    for (int16_t i = 0; db.getAt(p, i); ++i) out.emplace_back(p.noradId, p.samples[0].time);
    return out;
}

TEST(PassDB, InsertsInStartTimeOrderAfterEqualStarts) {
    PassDB db;
    const JulianDate at9 = kDay + 9 * kHour, at930 = kDay + 9.5 * kHour, at10 = kDay + 10 * kHour;
    // Passes 3 and 4 share a start, so their order in the result shows that a later insert goes
    // behind its equals.
    for (const PassRecord& p : {pass(1, at10), pass(2, at9), pass(3, at930), pass(4, at930)})
        ASSERT_TRUE(db.insertSorted(p));
    EXPECT_EQ(contents(db), (std::vector<std::pair<int32_t, JulianDate>>{{2, at9}, {3, at930}, {4, at930}, {1, at10}}));
    PassRecord p;
    ASSERT_TRUE(db.getAt(p, 2));
    // Exact comparison works because pass() computes this sample with the same expression, k being
    // 8.
    EXPECT_EQ(p.samples[8].time, at930 + 8 / 1440.0);  // the whole record moved, not just its key
}

// A batch goes in as its passes would one after the other: merged among the
// stored ones, after those that start with them, in its own order.
TEST(PassDB, BatchIsMergedAsInsertingItsPassesInTurn) {
    const JulianDate at9 = kDay + 9 * kHour, at930 = kDay + 9.5 * kHour, at10 = kDay + 10 * kHour;
    const std::vector<PassRecord> stored = {pass(1, at9), pass(2, at930), pass(3, at10)};
    // Each batch is itself in start order. In the one with ties everywhere, the merged ids come
    // out as 1, 10, 2, 11, 12, 3, 13.
    const std::vector<std::vector<PassRecord>> batches = {
        {},
        {pass(10, kDay)},                                                 // before all
        {pass(10, kDay + 11 * kHour), pass(11, kDay + 12 * kHour)},       // after all
        {pass(10, at9), pass(11, at930), pass(12, at930), pass(13, at10)},  // ties everywhere
        {pass(10, kDay), pass(11, at930 + 0.001), pass(12, kDay + 1)},
    };
    for (const std::vector<PassRecord>& batch : batches) {
        PassDB merged, oneByOne;
        for (const PassRecord& p : stored) {
            ASSERT_TRUE(merged.insertSorted(p));
            ASSERT_TRUE(oneByOne.insertSorted(p));
        }
        EXPECT_EQ(merged.insertBatch(batch), static_cast<int>(batch.size()));
        for (const PassRecord& p : batch) ASSERT_TRUE(oneByOne.insertSorted(p));
        EXPECT_EQ(contents(merged), contents(oneByOne)) << batch.size() << " passes";
    }
}

TEST(PassDB, BatchBeyondTheLargestCountStoresItsFirstPasses) {
    PassDB db;
    std::vector<PassRecord> batch;
    // Hourly starts from kDay leave room for exactly two more passes.
    for (int i = 0; i < PassDB::kMaxRecords - 2; ++i) batch.push_back(pass(1, kDay + i * kHour));
    EXPECT_EQ(db.insertBatch(batch), PassDB::kMaxRecords - 2);
    EXPECT_EQ(db.capacity() % PassDB::kBlockRecords, 0);
    const std::vector<PassRecord> more = {pass(2, kDay - 1), pass(3, kDay), pass(4, kDay + 1)};
    // Only passes 2 and 3 fit. Pass 4 is dropped although it starts earlier than most stored ones:
    // a full list does not push out later passes.
    EXPECT_EQ(db.insertBatch(more), 2);
    EXPECT_EQ(db.count(), PassDB::kMaxRecords);
    EXPECT_EQ(db.insertBatch(more), 0);
    const auto list = contents(db);
    EXPECT_EQ(list[0].first, 2);
    EXPECT_EQ(list[1].first, 1);  // the stored pass at kDay, then the new one
    EXPECT_EQ(list[2].first, 3);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& e) { return e.first == 4; }), 0);
}

TEST(PassDB, GrowsByBlocksFromSixtyFour) {
    PassDB db;
    EXPECT_EQ(db.capacity(), 64);
    for (int i = 0; i < 64; ++i) {
        ASSERT_TRUE(db.insertSorted(pass(i, kDay - i)));  // each one goes to the front
        if (i == 32) {
            EXPECT_EQ(db.capacity(), 64) << "33rd pass";
        }
    }
    EXPECT_EQ(db.capacity(), 64);
    // The 65th pass no longer fits in 64 places, and the storage grows by 32 to 96.
    ASSERT_TRUE(db.insertSorted(pass(64, kDay + 1)));
    EXPECT_EQ(db.capacity(), 96);
    const auto list = contents(db);
    ASSERT_EQ(list.size(), 65u);
    EXPECT_EQ(list.front().first, 63);
    EXPECT_EQ(list[63].first, 0);
    EXPECT_EQ(list.back().first, 64);
}

TEST(PassDB, RefusesPassesBeyondTheLargestCount) {
    PassDB db;
    // The same id every time: passes of one satellite are separate entries, not replacements.
    for (int i = 0; i < PassDB::kMaxRecords; ++i) ASSERT_TRUE(db.insertSorted(pass(1, kDay + i)));
    EXPECT_FALSE(db.insertSorted(pass(2, kDay)));
    EXPECT_EQ(db.count(), 32767);
    PassRecord p;
    ASSERT_TRUE(db.getAt(p, 0));
    EXPECT_EQ(p.noradId, 1);
    db.clear();
    EXPECT_TRUE(db.insertSorted(pass(2, kDay)));
}

TEST(PassDB, ClearKeepsCurrentAndStorage) {
    PassDB db;
    for (int i = 0; i < 40; ++i) db.insertSorted(pass(i, kDay + i));
    db.setCurrent(5);
    db.clear();
    EXPECT_EQ(db.count(), 0);
    EXPECT_EQ(db.current(), 5);
    EXPECT_EQ(db.capacity(), 96 - 32);
    PassRecord p;
    // The current index 5 outlives the clear but points at nothing until six passes are stored, so
    // getAt fails with 0 to 5 of them.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(db.getAt(p, 5)) << "with " << i << " passes";
        db.insertSorted(pass(i, kDay + i));
    }
    ASSERT_TRUE(db.getAt(p, 5));
    EXPECT_EQ(p.noradId, 5);
}

TEST(PassDB, CurrentMovesOnlyInsideTheList) {
    PassDB db;
    for (int i = 0; i < 3; ++i) db.insertSorted(pass(i, kDay + i));
    // With three passes the valid positions are 0 to 2; requests on either side are ignored and
    // leave the position at 0.
    db.setCurrent(-1);
    db.setCurrent(3);
    EXPECT_EQ(db.current(), 0);
    EXPECT_FALSE(db.movePrev());
    EXPECT_TRUE(db.moveNext());
    EXPECT_TRUE(db.moveNext());
    EXPECT_FALSE(db.moveNext());
    EXPECT_EQ(db.current(), 2);
    EXPECT_TRUE(db.movePrev());
    EXPECT_EQ(db.current(), 1);
    PassRecord p;
    EXPECT_FALSE(db.getAt(p, -1));
    EXPECT_FALSE(db.getAt(p, 3));
}

TEST(PassDB, PurgeRemovesPassesOfDeletedSatellitesKeepingOrder) {
    SatDB sats;
    bool isNew = false;
    for (int32_t id : {1, 2, 3}) {
        SatRecord s;
        s.elements.noradId = id;
        ASSERT_TRUE(sats.addOrReplace(s, isNew, false));
    }
    PassDB db;
    // Satellite 2 appears at the front, twice in a row and near the end, and 9 was never in the
    // satellite list, so both count as orphans. The survivors are the entries at days 1, 4 and 5.
    const int32_t ids[] = {2, 1, 2, 2, 3, 1, 2, 9};
    for (int i = 0; i < 8; ++i) db.insertSorted(pass(ids[i], kDay + i));
    sats.deleteById(2, true);
    db.purgeOrphans(sats);
    EXPECT_EQ(contents(db),
              (std::vector<std::pair<int32_t, JulianDate>>{{1, kDay + 1}, {3, kDay + 4}, {1, kDay + 5}}));
    // With no orphans left, a second purge must change nothing.
    db.purgeOrphans(sats);
    EXPECT_EQ(db.count(), 3);
}

}  // namespace
}  // namespace orbilo
