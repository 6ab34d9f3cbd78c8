/*
 * Checks the two directions between a Julian date and the text a user sees: desktopTimeText()
 * writes it and readDesktopTime() reads it. Both take the display mode and a function giving the
 * local offset in hours for a UTC moment, so the tests supply their own zones and do not depend on
 * the machine's. The last test feeds the output of one into the other.
 */
#include "ui/desktop/desktop_time.h"

#include <gtest/gtest.h>

#include "engine/iso_time.h"

namespace orbilo {
namespace {

// A zone an hour east of UTC in winter and two in the summer of 2026, from
// the last Sunday of March to the last of October, at 01:00 UTC.
double middleEurope(JulianDate utc) {
    // The interval is half open: 01:00:00 UTC on 29 March already counts as summer, 01:00:00 UTC
    // on 25 October as winter again.
    const bool summer = utc >= *parseIsoTime("2026-03-29T01:00:00Z") && utc < *parseIsoTime("2026-10-25T01:00:00Z");
    return summer ? 2.0 : 1.0;
}

TEST(DesktopTime, ShownInUtcOrInTheLocalZoneOfTheMoment) {
    const JulianDate t = *parseIsoTime("2026-11-10T21:34:05.9Z");
    // The seconds are cut, not rounded: 05.9 is shown as 05.
    EXPECT_EQ(desktopTimeText(t, TimeDisplay::Utc, middleEurope), "2026-11-10 21:34:05 UTC");
    EXPECT_EQ(desktopTimeText(t, TimeDisplay::Local, [](JulianDate) { return 1.0; }), "2026-11-10 22:34:05 +01:00");
    // Nine and a half hours back from 21:34:05 is 12:04:05, and the half hour appears as minutes
    // in the offset.
    EXPECT_EQ(desktopTimeText(t, TimeDisplay::Local, [](JulianDate) { return -9.5; }), "2026-11-10 12:04:05 -09:30");
    const JulianDate summer = *parseIsoTime("2026-07-01T12:00:00Z");
    EXPECT_EQ(desktopTimeText(summer, TimeDisplay::Local, middleEurope), "2026-07-01 14:00:00 +02:00");
}

TEST(DesktopTime, TypedTimesAreReadInTheShownZoneUnlessTheyNameOne) {
    struct Case {
        const char* typed;
        TimeDisplay display;
        const char* meant;  // UTC; null: not a time
    };
    const Case cases[] = {
        {"2026-11-10 21:34", TimeDisplay::Utc, "2026-11-10T21:34:00Z"},
        {"  2026-11-10T21:34:05  ", TimeDisplay::Utc, "2026-11-10T21:34:05Z"},
        {"2026-11-10 21:34:05 UTC", TimeDisplay::Local, "2026-11-10T21:34:05Z"},
        {"2026-11-10 22:34:05 +01:00", TimeDisplay::Utc, "2026-11-10T21:34:05Z"},
        {"2026-11-10 22:34", TimeDisplay::Local, "2026-11-10T21:34:00Z"},
        {"2026-07-01 14:00", TimeDisplay::Local, "2026-07-01T12:00:00Z"},
        // Just after the change to summer time, local 03:30 is 01:30 UTC.
        {"2026-03-29 03:30", TimeDisplay::Local, "2026-03-29T01:30:00Z"},
        {"2026-11-10 21:34Z", TimeDisplay::Local, "2026-11-10T21:34:00Z"},
        {"tomorrow", TimeDisplay::Utc, nullptr},
        {"2026-02-30 10:00", TimeDisplay::Local, nullptr},
        {"", TimeDisplay::Utc, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<JulianDate> read = readDesktopTime(c.typed, c.display, middleEurope);
        if (!c.meant) {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        // The tolerance is in days: 1e-8 is just under a millisecond.
        EXPECT_NEAR(*read, *parseIsoTime(c.meant), 1e-8);
    }
}

TEST(DesktopTime, WhatIsShownReadsBackAsTheSameSecond) {
    // One second before summer time starts, shown locally as 01:59:59 with offset +01:00.
    const JulianDate t = *parseIsoTime("2026-03-29T00:59:59Z");
    for (const TimeDisplay d : {TimeDisplay::Utc, TimeDisplay::Local}) {
        const std::optional<JulianDate> back = readDesktopTime(desktopTimeText(t, d, middleEurope), d, middleEurope);
        ASSERT_TRUE(back);
        EXPECT_NEAR(*back, t, 1e-8);
    }
}

}  // namespace
}  // namespace orbilo
