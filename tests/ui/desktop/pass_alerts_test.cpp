// Alerts before a rise: at the chosen minutes before it, for passes high
// enough (and visible, when asked), once per pass however often the passes
// are searched again, and only while program time runs at real time.
#include "ui/desktop/pass_alerts.h"

#include <gtest/gtest.h>

#include "engine/constants.h"
#include "engine/iso_time.h"

namespace orbilo {
namespace {

constexpr JulianDate kRise = 2461355.25;  // 2026-11-10 18:00 UTC
constexpr double kMinute = 1.0 / 1440;

struct RecordingNotifier : PassNotifier {
    void notify(const std::string& title, const std::string& body) override { shown.push_back(title + " | " + body); }
    std::vector<std::string> shown;
};

// A pass of 10 minutes rising at rise in the north-west, culminating at
// highestDeg; dark sky and sunlit throughout when visible.
UpcomingPass passOf(int32_t id, const std::string& name, JulianDate rise, double highestDeg, bool visible = true) {
    UpcomingPass p;
    p.name = name;
    p.pass.noradId = id;
    for (int i = 0; i < kPassSamples; ++i) {
        PassSample& s = p.pass.samples[i];
        s.time = rise + i * 10 * kMinute / 8;
        s.elevation = (i == 4 ? highestDeg : highestDeg * (1 - std::abs(i - 4) / 4.0)) * kDegree;
        s.azimuth = (312 + i * 10) * kDegree;
        s.daylight = visible ? 0 : 1;
        s.sunlit = 1;
    }
    return p;
}

class PassAlertsTest : public testing::Test {
protected:
    RecordingNotifier notifier;
    PassAlerts alerts{notifier, [](JulianDate t) { return formatIsoTime(t).substr(11, 8) + " UTC"; }};
    AlertSettings settings{true, 5, false, 10 * kDegree};
};

TEST_F(PassAlertsTest, AnnouncesAtTheChosenMinutesBeforeTheRise) {
    const std::vector<UpcomingPass> passes = {passOf(25544, "ISS (ZARYA)", kRise, 45)};
    const struct {
        double minutesBefore;
        int announced;
    } moments[] = {{5.5, 0}, {5.0, 1}, {4.0, 0}, {0.5, 0}};  // announced once, at 5 minutes
    for (const auto& m : moments)
        EXPECT_EQ(alerts.check(passes, kRise - m.minutesBefore * kMinute, true, settings), m.announced)
            << m.minutesBefore;
    ASSERT_EQ(notifier.shown.size(), 1u);
    EXPECT_EQ(notifier.shown[0], "ISS (ZARYA) rises in 5 min | Rises 18:00:00 UTC in the NW (312\xC2\xB0), highest 45\xC2\xB0.");
}

TEST_F(PassAlertsTest, APassSearchedAgainIsNotAnnouncedTwice) {
    EXPECT_EQ(alerts.check({passOf(25544, "ISS", kRise, 45)}, kRise - 4 * kMinute, true, settings), 1);
    // The new search found the same pass 20 seconds later, and another satellite's at the same time.
    const std::vector<UpcomingPass> again = {passOf(25544, "ISS", kRise + 20.0 / 86400, 45),
                                             passOf(33591, "NOAA 19", kRise, 45)};
    EXPECT_EQ(alerts.check(again, kRise - 3 * kMinute, true, settings), 1);
    // The ISS's next pass, 90 minutes on, is a pass of its own.
    EXPECT_EQ(alerts.check({passOf(25544, "ISS", kRise + 90 * kMinute, 45)}, kRise + 87 * kMinute, true, settings),
              1);
    EXPECT_EQ(notifier.shown.size(), 3u);
}

TEST_F(PassAlertsTest, OnlyPassesThatQualifyWhileOnAndAtRealTime) {
    const JulianDate now = kRise - 2 * kMinute;
    const UpcomingPass high = passOf(1, "A", kRise, 45), low = passOf(2, "B", kRise, 8),
                       daylit = passOf(3, "C", kRise, 45, false);
    AlertSettings off = settings;
    off.enabled = false;
    EXPECT_EQ(alerts.check({high}, now, true, off), 0);   // off by default
    EXPECT_EQ(alerts.check({high}, now, false, settings), 0);  // program time set or at another rate
    EXPECT_EQ(AlertSettings().enabled, false);
    AlertSettings visible = settings;
    visible.visibleOnly = true;
    EXPECT_EQ(alerts.check({low, daylit}, now, true, visible), 0);
    EXPECT_EQ(alerts.check({low, daylit, high}, now, true, settings), 2);  // the low one never
    EXPECT_EQ(notifier.shown.size(), 2u);
}

}  // namespace
}  // namespace orbilo
