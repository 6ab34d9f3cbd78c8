// What the pass list shows and decides: row texts, window texts and edits,
// "Sync" and scrolling.
#include "ui/pages/pass_list_logic.h"
#include "ui/platform/arrow_keys.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/constants.h"
#include "engine/time_base.h"

namespace orbilo {
namespace {

JulianDate utc(int year, int month, int day, int hour, int minute, double second = 0) {
    return julianFromCalendar(day + hour / 24.0 + minute / 1440.0 + second / 86400.0, static_cast<int16_t>(month),
                              static_cast<int16_t>(year));
}

PassRecord passOf(int32_t noradId, JulianDate start, double elevationDeg, int daylight, int sunlit) {
    PassRecord p;
    p.noradId = noradId;
    for (int i = 0; i < kPassSamples; ++i) {
        p.samples[i].time = start + i / 1440.0;
        p.samples[i].elevation = elevationDeg * kDegree;
        p.samples[i].daylight = daylight;
        p.samples[i].sunlit = sunlit;
    }
    return p;
}

class PassRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SatRecord r;
        std::strcpy(r.name, "ISS (ZARYA)");
        r.elements.noradId = 25544;
        bool isNew = false;
        ASSERT_TRUE(satellites.addOrReplace(r, isNew, false));
        satellites.rebuildViews();
    }
    SatDB satellites;
    PassDB passes;
};

TEST_F(PassRowTest, TimeNameAndTheQualityOfTheCurrentMode) {
    // 16:29:31 rounds to the next minute; shown two hours east.
    PassRecord p = passOf(25544, utc(2026, 12, 3, 16, 29, 31), 20, 0, 1);
    p.samples[4].elevation = 47 * kDegree;
    ASSERT_TRUE(passes.insertSorted(p));
    const PassListRow all = passListRow(passes, 0, satellites, PassMode::All, 2.0);
    EXPECT_TRUE(all.present);
    EXPECT_TRUE(all.current);
    EXPECT_EQ(all.time, "12.03 18:30");
    EXPECT_EQ(all.satellite, "ISS (ZARYA)");
    EXPECT_EQ(all.quality, '5');
    // The same pass in visible mode: trunc(9.99 x (8 sin 20 + sin 47) / 5.6).
    EXPECT_EQ(passListRow(passes, 0, satellites, PassMode::VisibleOnly, 2.0).quality, '6');
}

TEST_F(PassRowTest, QualityCodes) {
    const struct {
        double culminationDeg;
        int daylight, sunlit;
        PassMode mode;
        char quality;
    } cases[] = {
        // All passes: lighting plays no part.
        {47, 0, 0, PassMode::All, '5'},
        {44, 1, 1, PassMode::All, '4'},
        {90, 0, 1, PassMode::All, '9'},
        {60, 1, 1, PassMode::VisibleOnly, 'D'},
        {60, 0, 0, PassMode::VisibleOnly, 'N'},
    };
    for (const auto& c : cases) {
        passes.clear();
        PassRecord p = passOf(25544, utc(2026, 11, 10, 18, 0), 5, c.daylight, c.sunlit);
        p.samples[4].elevation = c.culminationDeg * kDegree;
        ASSERT_TRUE(passes.insertSorted(p));
        EXPECT_EQ(passListRow(passes, 0, satellites, c.mode, 0).quality, c.quality) << c.culminationDeg;
    }
}

TEST_F(PassRowTest, DeletedSatelliteUnreadableRowAndTheCurrentOne) {
    ASSERT_TRUE(passes.insertSorted(passOf(99999, utc(2026, 11, 10, 18, 0), 30, 0, 1)));
    const PassListRow orphan = passListRow(passes, 0, satellites, PassMode::All, 0);
    EXPECT_TRUE(orphan.present);
    EXPECT_EQ(orphan.satellite, "");
    EXPECT_EQ(orphan.time, "11.10 18:00");
    for (int16_t row : {int16_t{1}, int16_t{-1}}) EXPECT_FALSE(passListRow(passes, row, satellites, PassMode::All, 0).present);
    // Only the current pass's row is drawn inverted.
    ASSERT_TRUE(passes.insertSorted(passOf(99999, utc(2026, 11, 10, 19, 0), 30, 0, 1)));
    passes.setCurrent(1);
    EXPECT_FALSE(passListRow(passes, 0, satellites, PassMode::All, 0).current);
    EXPECT_TRUE(passListRow(passes, 1, satellites, PassMode::All, 0).current);
}

TEST(PassWindowText, MonthDayAndHourInTheDisplayZone) {
    // Window ends lie half a second after the hour, as the window dialogs set them.
    EXPECT_EQ(passWindowText(utc(2026, 12, 3, 16, 0, 0.5), 0), "12.03 16h");
    EXPECT_EQ(passWindowText(utc(2026, 12, 3, 9, 0, 0.5), 0), "12.03 9h");
    EXPECT_EQ(passWindowText(utc(2026, 12, 31, 23, 30), 1.0), "01.01 0h");
}

TEST(PassWindowEdit, TheWindowStaysAtLeastAnHourLong) {
    constexpr double kHour = 0.041666667;
    const PassWindow w{1000.0, 1000.5};
    // "From:" three hours after "Thru:" moves "Thru:" to an hour after it.
    const PassWindow later = windowAfterFromEdit(w, w.thru + 3 * kHour);
    EXPECT_DOUBLE_EQ(later.from, w.thru + 3 * kHour);
    EXPECT_DOUBLE_EQ(later.thru, later.from + kHour);
    // "Thru:" before "From:" moves "From:" to an hour before it.
    const PassWindow earlier = windowAfterThruEdit(w, w.from - kHour);
    EXPECT_DOUBLE_EQ(earlier.from, w.from - 2 * kHour);
    // Long enough windows keep their other end.
    EXPECT_DOUBLE_EQ(windowAfterFromEdit(w, w.from + 0.25).thru, w.thru);
    EXPECT_DOUBLE_EQ(windowAfterThruEdit(w, w.thru + 1).from, w.from);
}

TEST(SyncTarget, TheHighestPrincipalSampleOfTheCurrentPass) {
    PassDB passes;
    EXPECT_FALSE(syncTarget(passes));
    const struct {
        double e0, e4, e8;
        int sample;
    } cases[] = {
        {5, 50, 5, 4},
        {5, 30, 40, 8},  // cut by the window end: still rising at sample 8
        {40, 30, 5, 0},  // already up at the window start
        {10, 10, 10, 4},
    };
    for (const auto& c : cases) {
        passes.clear();
        PassRecord p = passOf(33591, 2461354.5, 0, 0, 0);
        p.samples[0].elevation = c.e0 * kDegree;
        p.samples[4].elevation = c.e4 * kDegree;
        p.samples[8].elevation = c.e8 * kDegree;
        ASSERT_TRUE(passes.insertSorted(p));
        const auto target = syncTarget(passes);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->noradId, 33591);
        EXPECT_EQ(target->time, p.samples[c.sample].time) << c.e0 << " " << c.e4 << " " << c.e8;
    }
    passes.setCurrent(0);
    passes.clear();  // current stays 0, outside the empty list
    EXPECT_FALSE(syncTarget(passes));
}

TEST(ListScroll, HalfTheHeightUpOrDown) {
    EXPECT_EQ(listScrollPixels(38, 161), -80);
    EXPECT_EQ(listScrollPixels(40, 161), 80);
    EXPECT_EQ(listScrollPixels(37, 161), 0);
    EXPECT_EQ(listScrollPixels(39, 161), 0);
}

}  // namespace
}  // namespace orbilo
