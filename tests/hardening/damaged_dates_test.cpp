// Dates read from a damaged file (a pass window of NaN, a time zone of
// 1e300) still turn into texts of the usual shape, without overflowing the
// calendar fields.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <regex>
#include <string>

#include "engine/time_text.h"

namespace orbilo {
namespace {

// One row per damaged input; what only labels the row in a failure message.
struct DamagedDate {
    const char* what;
    JulianDate jd;
    double tzHours;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// 5e7 days is about 136,900 years, so counted from 4713 BC it lands near year 132,000, far past
// what a 16-bit year can hold.
const DamagedDate kDamagedDates[] = {
    {"not a number", kNaN, 0.0},
    {"infinite", kInfinity, 0.0},
    {"minus infinite", -kInfinity, 0.0},
    {"huge", 1e300, 0.0},
    {"huge negative", -1e300, 0.0},
    {"beyond year 32767", 5e7, 0.0},
    {"before the first Julian day", -5e7, 0.0},
    {"zone not a number", 2461000.5, kNaN},
    {"huge zone", 2461000.5, 1e300},
};

// The patterns check shape, not calendar sense: day 39 would match. regex_match needs the whole
// text to fit, so a stray character before or after it fails too.
TEST(DamagedDates, GiveTextsOfTheUsualShape) {
    const std::regex longDate("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-3][0-9], -?[0-9]+");
    const std::regex shortDate("-?[0-9]{2}\\.[01][0-9]\\.[0-3][0-9]");
    const std::regex time("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
    // The seconds are optional because this one pattern serves both narrow modes.
    const std::regex narrow("[01][0-9]\\.[0-3][0-9] [0-2][0-9]:[0-5][0-9](:[0-5][0-9])?");
    for (const DamagedDate& d : kDamagedDates) {
        SCOPED_TRACE(d.what);
        EXPECT_TRUE(std::regex_match(formatDateLong(d.jd, d.tzHours), longDate)) << formatDateLong(d.jd, d.tzHours);
        EXPECT_TRUE(std::regex_match(formatDateShort(d.jd, d.tzHours), shortDate)) << formatDateShort(d.jd, d.tzHours);
        EXPECT_TRUE(std::regex_match(formatTime(d.jd, d.tzHours), time)) << formatTime(d.jd, d.tzHours);
        for (int mode : {kNarrowWithSeconds, kNarrowRoundedMinute}) {
            // Sized for the form with seconds, the longer of the two, so both modes share it.
            char text[kNarrowWithSecondsLength];
            // The returned length bounds the string, so the check does not rely on a terminator in
            // the buffer.
            const size_t n = formatDateTimeNarrow(text, sizeof text, d.jd, d.tzHours, mode);
            EXPECT_TRUE(std::regex_match(std::string(text, n), narrow)) << std::string(text, n);
        }
    }
}

}  // namespace
}  // namespace orbilo
