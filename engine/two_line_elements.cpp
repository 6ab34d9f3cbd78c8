/*
 * Reads satellite element sets from fixed-column text and converts them to the units of
 * ElementSet. The field tests decide whether a column range may be read, while the parse functions
 * never fail and give 0 when no number is found, so a test has to come before a parse wherever 0
 * must not pass for a value. isElementLine1 recognises a first line, and parseTwoLineElements
 * reads both lines field by field. Columns count from 1, as in the format's description.
 */
#include "engine/two_line_elements.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/constants.h"

namespace orbilo {

namespace {

// The whole field must lie within the line: column 19 with width 2 needs at least 20 characters.
bool fieldFits(std::string_view line, int column, int width) {
    return column >= 1 && static_cast<size_t>(column - 1 + width) <= line.size();
}

// Unlike fieldFits, this accepts a line that ends early and returns what there is of the field,
// possibly nothing.
std::string_view fieldText(std::string_view line, int column, int width) {
    const size_t start = static_cast<size_t>(column - 1);
    if (column < 1 || start >= line.size()) return {};
    return line.substr(start, static_cast<size_t>(width));
}

bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Leading white space and one optional sign, as the C conversions take them.
// Returns the rest and whether the sign was '-'; a second sign leaves nothing
// to convert.
std::string_view skipSpaceAndSign(std::string_view text, bool& negative) {
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
        // from_chars takes a minus itself, so without this "+-5" would be read as -5.
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) return {};
    }
    return text.substr(i);
}

// strtod of the text in the "C" locale: 0 when no number starts it.
double decimalPrefix(std::string_view text) {
    bool negative = false;
    const std::string_view rest = skipSpaceAndSign(text, negative);
    double value = 0.0;
    // from_chars ignores the locale but accepts neither leading blanks nor a plus, which is why
    // both are stripped first. Text after the number is ignored.
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // A number out of range ends as 0 too, not as infinity as with strtod.
    if (result.ec != std::errc{}) value = 0.0;
    return negative ? -value : value;
}

// strtol of the text, base 10: 0 when no digits start it.
long integerPrefix(std::string_view text) {
    bool negative = false;
    const std::string_view rest = skipSpaceAndSign(text, negative);
    long value = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (result.ec != std::errc{}) value = 0;
    return negative ? -value : value;
}

// Two-digit years: 57..99 are 1957..1999, 00..56 are 2000..2056.
int16_t fullYear(long yy) { return static_cast<int16_t>(yy < 57 ? 2000 + yy : 1900 + yy); }

}  // namespace

// Blanks pass because fields are padded, but at least one digit is required. Only the characters
// are checked, not their order.
bool isNumericField(std::string_view line, int column, int width) {
    if (!fieldFits(line, column, width)) return false;
    bool digit = false;
    for (const char c : fieldText(line, column, width)) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '+' && c != '-' && c != '.' && c != ' ') return false;
    }
    return digit;
}

long parseIntField(std::string_view line, int column, int width) {
    return integerPrefix(fieldText(line, column, width));
}

double parseRealField(std::string_view line, int column, int width) {
    return decimalPrefix(fieldText(line, column, width));
}

double parseFractionField(std::string_view line, int column, int width) {
    // The format leaves out the decimal point: "0006703" is read as .0006703. The digits must
    // start in the field's first column, since a blank after the point would end the number and
    // give 0.
    return decimalPrefix("." + std::string(fieldText(line, column, width)));
}

double parseExpField(std::string_view line, int column, int width) {
    const std::string_view field = fieldText(line, column, width);
    // A clipped field would put the exponent in the wrong place, so it counts as 0.
    if (width < 3 || field.size() < static_cast<size_t>(width)) return 0.0;
    const size_t digits = static_cast<size_t>(width - 3);
    // The layout is a sign or blank, the digits after an implied point, then a signed one-digit
    // exponent. With width 8, " 66816-4" splits into " .66816" and "-4", which is 0.66816e-4.
    const std::string mantissa = std::string(field.substr(0, 1)) + "." + std::string(field.substr(1, digits));
    const long exponent = integerPrefix(field.substr(static_cast<size_t>(width - 2), 2));
    return decimalPrefix(mantissa) * std::pow(10.0, static_cast<double>(exponent));
}

namespace {

constexpr int kCatalogueNumberWidth = 5;

// The value of an Alpha-5 letter: A = 10 ... Z = 33, I and O skipped.
int alpha5LetterValue(char c) {
    if (c < 'A' || c > 'Z' || c == 'I' || c == 'O') return -1;
    // Each skipped letter lowers those after it by one: J is 10 + 9 - 1 = 18 and P is 10 + 15 - 2
    // = 23.
    return 10 + (c - 'A') - (c > 'I' ? 1 : 0) - (c > 'O' ? 1 : 0);
}

// The four characters after the letter must all be digits; blanks, which a numeric field may hold,
// are refused here.
bool isAlpha5Field(std::string_view line, int column) {
    if (!fieldFits(line, column, kCatalogueNumberWidth)) return false;
    const std::string_view field = fieldText(line, column, kCatalogueNumberWidth);
    if (alpha5LetterValue(field[0]) < 0) return false;
    for (size_t i = 1; i < field.size(); ++i)
        if (field[i] < '0' || field[i] > '9') return false;
    return true;
}

}  // namespace

bool isCatalogueNumberField(std::string_view line, int column) {
    return isAlpha5Field(line, column) || isNumericField(line, column, kCatalogueNumberWidth);
}

int32_t parseCatalogueNumberField(std::string_view line, int column) {
    if (isAlpha5Field(line, column)) {
        const std::string_view field = fieldText(line, column, kCatalogueNumberWidth);
        // The columns now count within the field, so 2 is the first digit after the letter:
        // "E8493" gives 14 * 10000 + 8493 = 148493.
        return alpha5LetterValue(field[0]) * 10000 + static_cast<int32_t>(parseIntField(field, 2, 4));
    }
    if (!isNumericField(line, column, kCatalogueNumberWidth)) return 0;
    return static_cast<int32_t>(parseIntField(line, column, kCatalogueNumberWidth));
}

bool isElementLine1(std::string_view line) {
    if (line.size() < 2 || line[0] != '1' || line[1] != ' ' || !isCatalogueNumberField(line, 3)) return false;
    struct Field {
        int column, width;
    };
    for (const Field f : {Field{19, 2}, Field{21, 12}, Field{34, 10}, Field{45, 8}, Field{54, 8}, Field{65, 4}})
        if (!isNumericField(line, f.column, f.width)) return false;
    return true;
}

bool parseTwoLineElements(ElementSet& el, std::string_view line1, std::string_view line2) {
    if (!isCatalogueNumberField(line1, 3)) return false;
    el.noradId = parseCatalogueNumberField(line1, 3);
    if (!isNumericField(line1, 19, 2)) return false;
    el.epochYear = fullYear(parseIntField(line1, 19, 2));
    if (!isNumericField(line1, 21, 12)) return false;
    el.epochDay = parseRealField(line1, 21, 12);
    // Needs the year and day set just above; the day's fraction carries the time of day.
    el.epochJd = julianFromYearDay(el.epochYear, el.epochDay);

    // The international designator is optional: a blank one is common.
    el.launchYear = isNumericField(line1, 10, 2) ? fullYear(parseIntField(line1, 10, 2)) : int16_t{1958};
    el.launchNumber = isNumericField(line1, 12, 3) ? static_cast<int16_t>(parseIntField(line1, 12, 3)) : int16_t{0};
    const std::string_view piece = fieldText(line1, 15, 3);
    // A short line leaves blanks, so launchPiece holds three characters and the terminator in
    // either case.
    for (size_t i = 0; i < 3; ++i) el.launchPiece[i] = i < piece.size() ? piece[i] : ' ';
    el.launchPiece[3] = '\0';

    if (!isNumericField(line1, 34, 10)) return false;
    el.meanMotionDot = parseRealField(line1, 34, 10) * kPerDay2ToPerMinute2;
    if (!isNumericField(line1, 45, 8)) return false;
    el.meanMotionDDot = parseExpField(line1, 45, 8) * kPerDay3ToPerMinute3;
    if (!isNumericField(line1, 54, 8)) return false;
    el.bstar = parseExpField(line1, 54, 8);
    if (!isNumericField(line1, 65, 4)) return false;
    el.elementSetNo = static_cast<int16_t>(parseIntField(line1, 65, 4));

    if (!isNumericField(line2, 9, 8)) return false;
    el.inclination = parseRealField(line2, 9, 8) * kDegree;
    if (!isNumericField(line2, 18, 8)) return false;
    el.raan = parseRealField(line2, 18, 8) * kDegree;
    if (!isNumericField(line2, 27, 7)) return false;
    // Eccentricity has an implied leading point, unlike the angles around it, so parseRealField
    // would turn 0.0006703 into 6703.
    el.eccentricity = parseFractionField(line2, 27, 7);
    if (!isNumericField(line2, 35, 8)) return false;
    el.argPerigee = parseRealField(line2, 35, 8) * kDegree;
    if (!isNumericField(line2, 44, 8)) return false;
    el.meanAnomaly = parseRealField(line2, 44, 8) * kDegree;
    if (!isNumericField(line2, 53, 11)) return false;
    el.meanMotion = parseRealField(line2, 53, 11) * kRevPerDayToRadPerMinute;
    if (!isNumericField(line2, 64, 5)) return false;
    el.revNumber = static_cast<int32_t>(parseIntField(line2, 64, 5));
    return true;
}

}  // namespace orbilo
