/*
 * Checks the magnetic declination against published values, the choice of a coefficient set by
 * date, and the turning of true azimuths into magnetic ones. A Julian date picks the set, and the
 * declination is then computed from that set, a place in radians, a height in kilometres and a
 * whole day number. The computation depends on work tables shared by the whole process, which must
 * be set up first and without which it gives zero. Tests that compute declinations therefore use a
 * fixture that creates and frees the tables, while the lifecycle test handles them itself.
 */
#include "engine/magnetic_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/constants.h"
#include "engine/iso_time.h"
#include "engine/wmm_coefficients.h"

namespace orbilo {
namespace {

class MagneticModel : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to compare the
    // zeros that come back without tables.
    void SetUp() override { ASSERT_TRUE(initMagneticModel()); }
    void TearDown() override { freeMagneticModel(); }
};

// ASSERT cannot be used in a function that returns a value, so a bad time is recorded as a failure
// and the caller carries on with 0.0.
JulianDate at(const char* iso) {
    const auto t = parseIsoTime(iso);
    EXPECT_TRUE(t) << iso;
    return t.value_or(0.0);
}

TEST_F(MagneticModel, DeclinationAtTheEpoch) {
    struct Case {
        double latDeg, lonDeg, expectedDeg;
    };
    // Comparing addresses shows that the lookup returns the shared table itself, not a copy.
    ASSERT_EQ(&magneticModelAt(2451545.0), &kWmm2000);
    for (const Case c : {Case{0, 0, -7.27}, Case{40, -75, -12.43}}) {
        EXPECT_NEAR(magneticDeclination(kWmm2000, c.latDeg * kDegree, c.lonDeg * kDegree, 0.0, 2451545) * kRadian,
                    c.expectedDeg, 0.01)
            << c.latDeg << " " << c.lonDeg;
    }
}

TEST_F(MagneticModel, SecularVariationGoesOnAfterTheModelsFiveYears) {
    const double lat = 40 * kDegree, lon = -75 * kDegree;
    // Day 1826 after the epoch is 2004-12-31, the last day of the model's five years, and day
    // 10958 is 2030-01-01. If the time were held at the five-year limit, both results would be
    // equal and the check below would fail.
    const double at2005 = magneticDeclination(kWmm2000, lat, lon, 0, 2451545 + 1826);
    const double at2030 = magneticDeclination(kWmm2000, lat, lon, 0, 2451545 + 10958);
    EXPECT_GT(std::fabs(at2030 - at2005), 0.1 * kDegree);
    // Backwards from the epoch too.
    EXPECT_NE(magneticDeclination(kWmm2000, lat, lon, 0, 2451545 - 3652),
              magneticDeclination(kWmm2000, lat, lon, 0, 2451545));
}

TEST_F(MagneticModel, FiniteAtAndNearThePoles) {
    for (const MagneticCoefficients* model : {&kWmm2000, &kWmm2025}) {
        // East and north lose their meaning at a pole, and the cosine of the latitude is almost
        // zero: about 1.7e-6 at 89.9999 degrees. A division by it must not give infinity or NaN.
        for (const double lat : {M_PI / 2, -M_PI / 2, 89.9999 * kDegree, -89.9999 * kDegree, kHalfPi}) {
            for (const double lon : {0.0, 2.0, -3.0}) {
                const double d = magneticDeclination(*model, lat, lon, 0.5, 2461000);
                EXPECT_TRUE(std::isfinite(d)) << model->name << " " << lat << " " << lon;
                EXPECT_LE(std::fabs(d), M_PI);
            }
        }
    }
}

TEST(MagneticModelLifecycle, DeclinationIsZeroWithoutTheWorkTables) {
    // Another test in the same process may have left tables behind, so the test first brings about
    // the state it needs.
    freeMagneticModel();
    EXPECT_FALSE(magneticModelReady());
    EXPECT_EQ(magneticDeclination(kWmm2000, 0, 0, 0, 2451545), 0.0);
    ASSERT_TRUE(initMagneticModel());
    EXPECT_TRUE(initMagneticModel());  // a second call keeps the tables
    EXPECT_NE(magneticDeclination(kWmm2000, 0, 0, 0, 2451545), 0.0);
    // One call undoes both inits above: they are not counted.
    freeMagneticModel();
    EXPECT_EQ(magneticDeclination(kWmm2000, 0, 0, 0, 2451545), 0.0);
}

TEST(Wmm2000Coefficients, TableMatchesTheFirstAndLastLines) {
    EXPECT_EQ(kWmm2000.epochYear, 2000);
    EXPECT_EQ(kWmm2000.g[1][0], -29616.0);
    EXPECT_EQ(kWmm2000.gDot[1][0], 14.7);
    EXPECT_EQ(kWmm2000.h[1][1], 5194.5);
    EXPECT_EQ(kWmm2000.hDot[1][1], -20.4);
    // The last entry, degree 12 and order 12, would be wrong if a row of the table were missing or
    // shifted.
    EXPECT_EQ(kWmm2000.h[12][12], 1.0);
    EXPECT_EQ(kWmm2000.g[3][5], 0.0);  // m > n
}

TEST(MagneticModelChoice, EachModelFromTheFirstSecondOfItsYears) {
    // Where the chosen model is carried beyond its years.
    enum Beyond { Inside, BeforeOldest, PastNewest };
    struct Case {
        const char* time;
        const char* model;
        Beyond beyond;
    };
    // Each change of model is tested one second before and exactly at midnight on 1 January, so a
    // model's years include their start and exclude their end.
    for (const Case& c : {
             Case{"1995-06-01T00:00:00Z", "WMM2000", BeforeOldest},
             Case{"1999-12-31T23:59:59Z", "WMM2000", BeforeOldest},
             Case{"2000-01-01T00:00:00Z", "WMM2000", Inside},
             Case{"2004-12-31T23:59:59Z", "WMM2000", Inside},
             Case{"2005-01-01T00:00:00Z", "WMM2005", Inside},
             Case{"2009-12-31T23:59:59Z", "WMM2005", Inside},
             Case{"2010-01-01T00:00:00Z", "WMM2010", Inside},
             Case{"2014-12-31T23:59:59Z", "WMM2010", Inside},
             Case{"2015-01-01T00:00:00Z", "WMM2015v2", Inside},
             Case{"2019-12-31T23:59:59Z", "WMM2015v2", Inside},
             Case{"2020-01-01T00:00:00Z", "WMM2020", Inside},
             Case{"2024-12-31T23:59:59Z", "WMM2020", Inside},
             Case{"2025-01-01T00:00:00Z", "WMM2025", Inside},
             Case{"2029-12-31T23:59:59Z", "WMM2025", Inside},
             Case{"2030-01-01T00:00:00Z", "WMM2025", PastNewest},
             Case{"2075-07-01T00:00:00Z", "WMM2025", PastNewest},
         }) {
        const JulianDate t = at(c.time);
        EXPECT_STREQ(magneticModelAt(t).name, c.model) << c.time;
        // Both flags are checked for every row, so a date inside the models' years must give false
        // twice.
        EXPECT_EQ(pastNewestMagneticModel(t), c.beyond == PastNewest) << c.time;
        EXPECT_EQ(beforeOldestMagneticModel(t), c.beyond == BeforeOldest) << c.time;
    }
    // The end year is the first one not covered: 2030-01-01 already counts as past the newest
    // model.
    EXPECT_EQ(magneticModelEndYear(kWmm2025), 2030);
    EXPECT_EQ(magneticModelStartYear(), 2000);
}

// One row of the model authors' published test values.
struct OfficialValue {
    std::string model;
    double decimalYear, heightKm, latDeg, lonDeg, declinationDeg;
};

// Blocks start with "# MODEL <name>"; files without such a line hold one model.
std::vector<OfficialValue> loadOfficialValues(const std::string& file, std::string model) {
    std::ifstream in(std::string(ORBILO_TEST_DATA_DIR) + "/" + file);
    EXPECT_TRUE(in) << file;
    std::vector<OfficialValue> rows;
    for (std::string line; std::getline(in, line);) {
        // This must come before the general skip of # lines, which would drop the model name and
        // leave the rows under the previous one. With position 0, rfind tests only the start of
        // the line.
        if (line.rfind("# MODEL ", 0) == 0) {
            std::istringstream(line.substr(8)) >> model;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        OfficialValue v{};
        v.model = model;
        // These columns are read only to reach the declination, the eleventh number in the row.
        double x, y, z, horizontal, total, inclination;
        fields >> v.decimalYear >> v.heightKm >> v.latDeg >> v.lonDeg >> x >> y >> z >> horizontal >> total >>
            inclination >> v.declinationDeg;
        // A short or non-numeric row sets the stream's fail state and is reported with its text.
        EXPECT_TRUE(fields) << line;
        rows.push_back(v);
    }
    return rows;
}

// A decimal year as the model authors count it: the fraction of that
// calendar year's days.
JulianDate julianFromDecimalYear(double decimalYear) {
    // For 2022.5 the year has 365 days, so the result is 182.5 days after 1 January, noon on 2
    // July. In the leap year 2020 the same fraction is 183 days.
    const int year = static_cast<int>(std::floor(decimalYear));
    const JulianDate start = julianFromCalendar(1.0, 1, static_cast<int16_t>(year));
    const JulianDate end = julianFromCalendar(1.0, 1, static_cast<int16_t>(year + 1));
    return start + (decimalYear - year) * (end - start);
}

TEST_F(MagneticModel, EveryModelMeetsItsPublishedTestValues) {
    std::vector<OfficialValue> rows = loadOfficialValues("WMM_TEST_VALUES.txt", "");
    const std::vector<OfficialValue> newest = loadOfficialValues("WMM2025_TEST_VALUES.txt", "WMM2025");
    rows.insert(rows.end(), newest.begin(), newest.end());
    std::map<std::string, int> rowsPerModel;
    for (const OfficialValue& v : rows) {
        const JulianDate t = julianFromDecimalYear(v.decimalYear);
        const MagneticCoefficients& model = magneticModelAt(t);
        // The model is chosen by date alone, so this also proves that each row falls in the years
        // of the model it was published for.
        EXPECT_EQ(model.name, v.model) << v.decimalYear;
        // The day number is whole: 2025.0 is Julian date 2460676.5 and is passed as 2460676. The
        // field's change in half a day is far below the tolerance.
        const double d = magneticDeclination(model, v.latDeg * kDegree, v.lonDeg * kDegree, v.heightKm,
                                             static_cast<int>(std::trunc(t)));
        EXPECT_NEAR(d * kRadian, v.declinationDeg, 0.01)
            << v.model << " " << v.decimalYear << " h " << v.heightKm << " at " << v.latDeg << " " << v.lonDeg;
        ++rowsPerModel[v.model];
    }
    // A file that failed to parse must not pass for an empty one.
    for (const char* name : {"WMM2005", "WMM2010", "WMM2015v2", "WMM2020", "WMM2025"})
        EXPECT_GT(rowsPerModel[name], 0) << name;
}

TEST(MagneticAzimuth, TrueNorthLeavesAzimuthsAlone) {
    // 6.3 is more than a full turn and still comes back as it is: true azimuths are not wrapped.
    EXPECT_EQ(magneticAzimuth(6.3, NorthRef::True, 0.2), 6.3);
    EXPECT_EQ(magneticAzimuth(-1.0, NorthRef::True, 0.2), -1.0);
}

TEST(MagneticAzimuth, MagneticNorthSubtractsTheDeclination) {
    const double dec = -12.43 * kDegree;
    // The declination is about -0.217, so subtracting it raises the azimuth: 6.3 becomes 6.517 and
    // wraps to 0.234, while -0.5 becomes -0.283 and wraps to 6.000. The last value lands just
    // under a full turn.
    for (const double az : {0.0, 1.0, 6.0, 6.2831853, 6.3, -0.5, 6.2831853 + dec}) {
        const double shown = magneticAzimuth(az, NorthRef::Magnetic, dec);
        EXPECT_GE(shown, 0.0) << az;
        EXPECT_LT(shown, kTwoPi) << az;
        // The remainder is the signed distance to the nearest whole turn, so results on either
        // side of the wrap compare as close.
        EXPECT_NEAR(std::remainder(shown - (az - dec), kTwoPi), 0.0, 1e-8) << az;
    }
}

}  // namespace
}  // namespace orbilo
