// Numbers in dialog fields, read and written under a decimal-comma locale:
// "." is written, "." and "," are read, the way "%ld", "%f" and "%lf" read.
#include <gtest/gtest.h>

#include <climits>

#include "ui/dialogs/number_text.h"
#include "ui/support/decimal_comma_locale.h"

namespace orbilo {
namespace {

class NumberTextTest : public ::testing::Test {
protected:
    // Without the comma locale in effect these tests would prove little, so a failure here keeps
    // the test body from running.
    void SetUp() override { ASSERT_TRUE(locale.active()) << locale.why(); }
    test::DecimalCommaLocale locale;
};

TEST_F(NumberTextTest, RealFieldsTakeAPointOrACommaAndIgnoreWhatFollows) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Reading stops at the first character that cannot continue the number: "12,5,3" gives 12.5,
    // and "4e+" gives 4 because an exponent without digits is not taken. Text with no leading
    // number, "nan", "inf" and the overflowing "1e999" give no value.
    const Case cases[] = {
        {"5.5", 5.5},        {"5,5", 5.5},        {"  -28,67", -28.67}, {"+3.25h", 3.25}, {",5", 0.5},
        {"7.", 7.0},         {"12,5,3", 12.5},    {"1.5.3", 1.5},       {"1e3", 1000.0},  {"2,5E-1", 0.25},
        {"4e", 4.0},         {"4e+", 4.0},        {"", std::nullopt},   {"  ", std::nullopt},
        {"-", std::nullopt}, {",", std::nullopt}, {"x5", std::nullopt}, {"nan", std::nullopt},
        {"inf", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDoubleField(c.text), c.value);
        const std::optional<float> single = parseFloatField(c.text);
        // The float reader must accept and refuse the same texts as the double reader. Being
        // fatal, this check also guarantees that c.value holds a number when it is dereferenced
        // below.
        ASSERT_EQ(single.has_value(), c.value.has_value());
        if (single) {
            EXPECT_EQ(*single, static_cast<float>(*c.value));
        }
    }
}

TEST_F(NumberTextTest, WholeNumberFieldsStopAtTheSeparator) {
    struct Case {
        const char* text;
        std::optional<long> value;
    };
    // Either separator ends a whole number, so "5,5" is 5. Overflow is clamped to LONG_MAX or
    // LONG_MIN here, whereas a real field gives no value.
    const Case cases[] = {
        {"42", 42},     {" -7", -7},    {"+3", 3},          {"5,5", 5},           {"5.5", 5},
        {"", std::nullopt}, {"x", std::nullopt}, {"-", std::nullopt},
        {"99999999999999999999", LONG_MAX}, {"-99999999999999999999", LONG_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseLongField(c.text), c.value);
    }
}

// The second argument counts decimals for fixedText but significant digits for generalText. As
// with "%g", 0.0001234 stays in plain notation because its exponent is -4, while 1.5e-7 switches
// to exponent form. A negative number that rounds to zero keeps its sign, "-0.00".
TEST_F(NumberTextTest, WrittenWithAPointAsPrintfDoesInTheCLocale) {
    EXPECT_EQ(fixedText(5.5, 2), "5.50");
    EXPECT_EQ(fixedText(-13.0, 2), "-13.00");
    EXPECT_EQ(fixedText(47.4999, 0), "47");
    EXPECT_EQ(fixedText(0.5, 0), "0");  // ties to even, as printf
    EXPECT_EQ(fixedText(-0.001, 2), "-0.00");
    EXPECT_EQ(generalText(51.6416, 15), "51.6416");
    EXPECT_EQ(generalText(92.6805438292312, 15), "92.6805438292312");
    EXPECT_EQ(generalText(0.0001234, 15), "0.0001234");
    EXPECT_EQ(generalText(1.5e-7, 15), "1.5e-07");
}

}  // namespace
}  // namespace orbilo
