// The fast number and time texts of orbilo-cli write exactly what printf and
// formatIsoTime write.
#include "engine/fixed_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "engine/iso_time.h"

namespace orbilo {
namespace {

std::string printfFixed(double v, int decimals) {
    // The longest finite double prints 309 digits before the point, so with a sign, the point and
    // 12 decimals it needs 323 characters and is not cut.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string fixed(double v, int decimals) {
    std::string out;
    appendFixed(out, v, decimals);
    return out;
}

TEST(NumberText, FixedMatchesPrintfOnRoundingEdges) {
    // At no decimals 0.5, 1.5 and 2.5 are exact ties and go to the even digit: 0, 2 and 2. At
    // three decimals 9.9999999995 carries into a new digit, 10.000, and -0.0001 keeps its sign as
    // -0.000.
    const double values[] = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, -0.0001, 0.005, 0.015, 0.045,
                             9.9999999995, 99.995, 1e-300, 5e-324, 1e9 + 0.5, 4503599627370495.5, 1e15, 1e19,
                             -1e22, 1e300, 123456789.987654321, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const double v : values)
        for (int decimals = 0; decimals <= 12; ++decimals)
            EXPECT_EQ(fixed(v, decimals), printfFixed(v, decimals)) << v << " with " << decimals;
}

TEST(NumberText, FixedMatchesPrintfOnManyValues) {
    std::mt19937_64 random(20261110);
    for (int i = 0; i < 200000; ++i) {
        double v = 0.0;
        switch (i % 3) {
        case 0:  // the range of positions, angles and times
            v = std::uniform_real_distribution<double>(-3e6, 3e6)(random);
            break;
        case 1:  // exact binary fractions, where ties to even matter
            // The shift leaves 44 bits, which a double holds exactly, and ldexp only moves the
            // binary point: 5 halved is 2.5, a true tie at no decimals.
            v = std::ldexp(static_cast<double>(random() >> 20), -static_cast<int>(random() % 60));
            break;
        default:  // any bit pattern
            v = std::bit_cast<double>(random());
            break;
        }
        const int decimals = static_cast<int>(random() % 10);
        // ASSERT stops at the first mismatch instead of reporting thousands, and hexfloat shows v
        // without rounding it.
        ASSERT_EQ(fixed(v, decimals), printfFixed(v, decimals)) << std::hexfloat << v << " with " << decimals;
    }
}

TEST(NumberText, IntegersAndIsoTimes) {
    // The largest value needs a 64-bit long.
    for (const long v : {0L, -1L, 7L, 25544L, -2147483648L, 9223372036854775807L}) {
        std::string out;
        appendInt(out, v);
        EXPECT_EQ(out, std::to_string(v));
    }
    // Second roundings at day, month and year ends, and years outside four digits.
    const double times[] = {2451544.5 - 0.4 / 86400, 2461354.5 + 0.49999 / 86400, 2461354.5 + 0.5 / 86400,
                            2461406.5 - 0.2 / 86400, 2415020.5, 2488069.5, 1721425.5, 0.0, 2451545.123456789};
    for (const double jd : times) {
        std::string out;
        appendIsoTime(out, jd);
        EXPECT_EQ(out, formatIsoTime(jd)) << std::hexfloat << jd;
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // These days run from 1900-01-01 up to 2100-01-02. formatIsoTime is the reference, so the
        // loop proves agreement between the two writers, not the calendar itself.
        const double jd = std::uniform_real_distribution<double>(2415020.5, 2488070.5)(random);
        std::string out;
        appendIsoTime(out, jd);
        ASSERT_EQ(out, formatIsoTime(jd)) << std::hexfloat << jd;
    }
}

}  // namespace
}  // namespace orbilo
