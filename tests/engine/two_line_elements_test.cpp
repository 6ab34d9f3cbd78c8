/*
 * Checks the parser of two-line element sets and the fixed-column field readers beside it. Nearly
 * all whole-set tests start from one valid pair of lines and overwrite single columns with
 * withField, so a different result comes from that edit. The expected values also fix the units:
 * angles in radians and rates per minute. A refused set returns false but may leave the object
 * partly filled.
 */
#include "engine/two_line_elements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/constants.h"

namespace orbilo {
namespace {

// The other tests address this text by column, so a replacement must keep every field in its
// place. Column 69 holds the checksum.
const std::string kLine1 = "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996";
const std::string kLine2 = "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382";

// kLine with the text put at the 1-based column.
std::string withField(std::string line, int column, const std::string& text) {
    // Overwrites as many characters as the text has, so the line keeps its length and later
    // columns don't move; this lets calls be nested. The column must lie within the line, or
    // replace throws.
    return line.replace(static_cast<size_t>(column - 1), text.size(), text);
}

TEST(TwoLineElements, ParsesEveryFieldOfARealElementSet) {
    ElementSet el;
    // A line break after either line is accepted, as when lines come straight from a file.
    ASSERT_TRUE(parseTwoLineElements(el, kLine1 + "\n", kLine2 + "\n"));
    EXPECT_EQ(el.noradId, 25544);
    EXPECT_EQ(el.launchYear, 1998);
    EXPECT_EQ(el.launchNumber, 67);
    // The piece keeps its full width of three characters, padded with spaces.
    EXPECT_STREQ(el.launchPiece, "A  ");
    EXPECT_EQ(el.epochYear, 2026);
    EXPECT_DOUBLE_EQ(el.epochDay, 314.17503267);
    EXPECT_DOUBLE_EQ(el.epochJd, julianFromYearDay(2026, 314.17503267));
    // The printed value is in revolutions per day squared; one factor of two pi and two of 1440
    // make it radians per minute squared.
    EXPECT_DOUBLE_EQ(el.meanMotionDot, 0.00009346 * kTwoPi / (1440.0 * 1440.0));
    EXPECT_EQ(el.meanMotionDDot, 0.0);
    EXPECT_DOUBLE_EQ(el.bstar, 0.17575e-3);
    EXPECT_EQ(el.elementSetNo, 999);
    EXPECT_DOUBLE_EQ(el.inclination, 51.6322 * kDegree);
    EXPECT_DOUBLE_EQ(el.raan, 297.6644 * kDegree);
    EXPECT_DOUBLE_EQ(el.eccentricity, 0.0007292);
    EXPECT_DOUBLE_EQ(el.argPerigee, 8.9462 * kDegree);
    EXPECT_DOUBLE_EQ(el.meanAnomaly, 351.1656 * kDegree);
    // The parser has to use this very constant. Two pi over 1440 differs from it by about one part
    // in a billion, far more than the four units in the last place that EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(el.meanMotion, 15.49289712 * 0.004363323125);
    EXPECT_EQ(el.revNumber, 59438);
}

TEST(TwoLineElements, UnitsAreRadiansAndPerMinute) {
    ElementSet el;
    ASSERT_TRUE(parseTwoLineElements(el, kLine1, withField(withField(kLine2, 9, " 51.6416"), 53, "15.50000000")));
    EXPECT_NEAR(el.meanMotion, 0.067631508, 1e-9);
    EXPECT_NEAR(el.inclination, 0.9013159, 1e-7);
}

TEST(TwoLineElements, TwoDigitYearsPivotAt57) {
    struct Case {
        const char* yy;
        int epochYear;
        int launchYear;
    };
    for (const Case& c : {Case{"56", 2056, 2056}, Case{"57", 1957, 1957}, Case{"00", 2000, 2000}, Case{"99", 1999, 1999}}) {
        ElementSet el;
        // The same two digits go into the epoch year at column 19 and the launch year at column
        // 10, so one set tests both: 56 is 2056, 57 is 1957.
        ASSERT_TRUE(parseTwoLineElements(el, withField(withField(kLine1, 19, c.yy), 10, c.yy), kLine2)) << c.yy;
        EXPECT_EQ(el.epochYear, c.epochYear) << c.yy;
        EXPECT_EQ(el.launchYear, c.launchYear) << c.yy;
    }
}

TEST(TwoLineElements, BlankInternationalDesignatorGivesDefaults) {
    ElementSet el;
    ASSERT_TRUE(parseTwoLineElements(el, withField(kLine1, 10, "        "), kLine2));
    // A blank launch year gives 1958, not the 2000 that the digits "00" would give.
    EXPECT_EQ(el.launchYear, 1958);
    EXPECT_EQ(el.launchNumber, 0);
    EXPECT_STREQ(el.launchPiece, "   ");
}

TEST(TwoLineElements, ExponentFields) {
    struct Case {
        const char* field;
        double value;
    };
    // The decimal point is implied before the five digits and the last two characters are a power
    // of ten: " 12345-3" is 0.12345e-3, and "+50000+1" is 0.5 times 10, so 5.
    for (const Case& c : {Case{" 12345-3", 0.00012345}, Case{"-11606-4", -0.000011606}, Case{" 00000-0", 0.0},
                          Case{" 00000+0", 0.0}, Case{"+50000+1", 5.0}, Case{" 66816-4", 0.000066816}}) {
        EXPECT_DOUBLE_EQ(parseExpField(c.field, 1, 8), c.value) << c.field;
    }
}

TEST(TwoLineElements, FractionIntegerAndRealFields) {
    EXPECT_DOUBLE_EQ(parseFractionField("0001234", 1, 7), 0.0001234);
    EXPECT_EQ(parseFractionField("0000000", 1, 7), 0.0);
    EXPECT_EQ(parseIntField("  123", 1, 5), 123);
    EXPECT_EQ(parseIntField("  -12", 1, 5), -12);
    EXPECT_EQ(parseIntField("     ", 1, 5), 0);
    EXPECT_EQ(parseIntField("12 34", 1, 5), 12);  // stops at the first other character
    EXPECT_DOUBLE_EQ(parseRealField(" .00073094", 1, 10), 0.00073094);
    EXPECT_DOUBLE_EQ(parseRealField("-.00000239", 1, 10), -0.00000239);
    EXPECT_DOUBLE_EQ(parseRealField("+12.5", 1, 5), 12.5);
    // Only one sign is taken. As with the blank integer above, the reader returns 0 instead of
    // reporting an error, so a caller can't tell such a field from a real zero.
    EXPECT_EQ(parseRealField("+-12.5", 1, 6), 0.0);
    // Only the field is read, whatever follows it on the line.
    EXPECT_EQ(parseIntField("x12345678", 2, 3), 123);
    EXPECT_DOUBLE_EQ(parseRealField("1.25999", 1, 4), 1.25);
}

TEST(TwoLineElements, NumericTest) {
    struct Case {
        const char* field;
        bool numeric;
    };
    // At least one digit is needed, and a letter, comma, tab or line break spoils the field.
    // "+.5-1" passes although it is no plain number, so a true result doesn't promise a
    // well-formed value.
    for (const Case& c : {Case{" 12.5", true}, Case{"+.5-1", true}, Case{"    1", true}, Case{"     ", false},
                          Case{" 1a.5", false}, Case{" 1,50", false}, Case{"+-. -", false}, Case{"12\n  ", false},
                          Case{"1\t2  ", false}}) {
        EXPECT_EQ(isNumericField(c.field, 1, 5), c.numeric) << c.field;
    }
    // A field that runs past the end of the line is not numeric.
    EXPECT_FALSE(isNumericField("  123", 3, 5));
    EXPECT_FALSE(isNumericField("", 1, 1));
}

TEST(TwoLineElements, RequiredFieldsThatAreNotNumericFail) {
    struct Case {
        const char* what;
        std::string line1, line2;
    };
    // Except for the last two, each case spoils one line and keeps the other valid. The cut lines
    // end inside or just before a required field; a line break left at the cut must not count as
    // part of it.
    const Case cases[] = {
        {"blank catalogue number", withField(kLine1, 3, "     "), kLine2},
        {"letter in epoch day", withField(kLine1, 25, "x"), kLine2},
        {"comma in epoch day", withField(kLine1, 26, ","), kLine2},
        {"blank epoch year", withField(kLine1, 19, "  "), kLine2},
        {"letter in B*", withField(kLine1, 55, "A"), kLine2},
        {"blank element set number", withField(kLine1, 65, "    "), kLine2},
        {"comma in inclination", kLine1, withField(kLine2, 11, ",")},
        {"letter in eccentricity", kLine1, withField(kLine2, 30, "O")},
        {"blank mean motion", kLine1, withField(kLine2, 53, "           ")},
        {"letter in revolution number", kLine1, withField(kLine2, 66, "x")},
        {"line 1 cut inside the epoch", kLine1.substr(0, 28) + "\n", kLine2},
        {"line 1 without element set number", kLine1.substr(0, 66), kLine2},
        {"line 2 cut inside the mean motion", kLine1, kLine2.substr(0, 58) + "\r\n"},
        {"line 2 without revolution number", kLine1, kLine2.substr(0, 63) + "\n"},
        {"blank lines", "\n", "\n"},
        {"empty lines", "", ""},
    };
    for (const Case& c : cases) {
        ElementSet el;
        EXPECT_FALSE(parseTwoLineElements(el, c.line1, c.line2)) << c.what;
    }
}

TEST(TwoLineElements, FailureKeepsTheFieldsParsedBeforeAndLeavesTheRest) {
    ElementSet el;
    // Negative marks that the valid lines would never produce, so a field that was written can be
    // told from one left alone.
    el.inclination = -1.0;
    el.meanMotion = -2.0;
    el.revNumber = -3;
    ASSERT_FALSE(parseTwoLineElements(el, kLine1, withField(kLine2, 10, "x")));
    EXPECT_EQ(el.noradId, 25544);
    EXPECT_EQ(el.elementSetNo, 999);
    EXPECT_DOUBLE_EQ(el.bstar, 0.17575e-3);
    EXPECT_EQ(el.inclination, -1.0);
    EXPECT_EQ(el.meanMotion, -2.0);
    EXPECT_EQ(el.revNumber, -3);
}

TEST(TwoLineElements, ChecksumsAndLine2CatalogueNumberAreNotExamined) {
    ElementSet el;
    EXPECT_TRUE(parseTwoLineElements(el, withField(kLine1, 69, "0"), withField(kLine2, 69, "0")));
    EXPECT_TRUE(parseTwoLineElements(el, kLine1, withField(kLine2, 3, "48274")));
    EXPECT_EQ(el.noradId, 25544);
}

}  // namespace
}  // namespace orbilo
