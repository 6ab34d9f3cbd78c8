/*
 * Judges elements in two stages: elementLinesProblem looks at the raw text of a line pair,
 * elementSetProblem at the values of a filled ElementSet, whatever it was read from. Both return
 * the first problem they meet as text, or an empty string, so the order of the tests decides which
 * reason is shown.
 */
#include "engine/element_checks.h"

#include <charconv>

#include "engine/constants.h"
#include "engine/two_line_elements.h"

namespace orbilo {

namespace {

constexpr int kCatalogueNumberColumn = 3;
constexpr size_t kChecksumIndex = 68;  // column 69
// Room for the rounding of the unit conversions: 180.0000 degrees in and out
// of radians is not exactly 180.
constexpr double kSlack = 1e-9;

bool startsWithLineNumber(std::string_view line, char number) {
    return line.size() >= 2 && line[0] == number && line[1] == ' ';
}

// A value for a message, with up to ten significant digits, the same in
// every locale.
std::string number(double value) {
    // Ten significant digits with sign, point and exponent take at most 17 characters, as in
    // -1.234567891e-308, so the buffer suffices and the error code need not be looked at.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 10).ptr;
    return std::string(text, end);
}

std::string outOfRange(const char* what, double value, const char* range) {
    return std::string(what) + " " + number(value) + " is out of range (" + range + ")";
}

// The checksum column holds a digit, or is missing or blank (no checksum).
bool checksumColumnMakesSense(std::string_view line) {
    if (line.size() <= kChecksumIndex) return true;
    const char c = line[kChecksumIndex];
    // A line ending in this column means a 68-character line whose ending was kept, which counts
    // as having no checksum.
    return (c >= '0' && c <= '9') || c == ' ' || c == '\r' || c == '\n';
}

}  // namespace

bool looksLikeElementLines(std::string_view line1, std::string_view line2) {
    for (const std::string_view line : {line1, line2})
        if (startsWithLineNumber(line, '1') || startsWithLineNumber(line, '2')) return true;
    return false;
}

std::string elementLinesProblem(std::string_view line1, std::string_view line2) {
    if (!looksLikeElementLines(line1, line2)) return "these are not element lines";
    if (!startsWithLineNumber(line1, '1')) return "element line 1 does not start with \"1 \"";
    if (!startsWithLineNumber(line2, '2')) return "element line 2 does not start with \"2 \"";
    if (isCatalogueNumberField(line1, kCatalogueNumberColumn)) {
        const int32_t satellite = parseCatalogueNumberField(line1, kCatalogueNumberColumn);
        if (!isCatalogueNumberField(line2, kCatalogueNumberColumn) ||
            parseCatalogueNumberField(line2, kCatalogueNumberColumn) != satellite)
            return "element line 2 is not for satellite " + std::to_string(satellite);
    }
    if (!checksumColumnMakesSense(line1)) return "the checksum of element line 1 is not a digit";
    if (!checksumColumnMakesSense(line2)) return "the checksum of element line 2 is not a digit";
    return {};
}

std::string elementSetProblem(const ElementSet& el) {
    if (el.noradId < kCatalogueNumberMin || el.noradId > kCatalogueNumberMax)
        return outOfRange("catalogue number", el.noradId, "1 to 339999");
    // The range is written as a negated "inside" test because NaN fails every comparison and is
    // refused this way; "below or above" would let it through.
    if (!(el.epochDay >= kEpochDayMin && el.epochDay < kEpochDayEnd))
        return outOfRange("epoch day", el.epochDay, "1 to under 367");
    const double inclination = el.inclination / kDegree;
    if (!(inclination >= -kSlack && inclination <= kInclinationMaxDegrees + kSlack))
        return outOfRange("inclination", inclination, "0 to 180 degrees");
    if (!(el.eccentricity >= 0.0 && el.eccentricity < kEccentricityEnd))
        return outOfRange("eccentricity", el.eccentricity, "0 to under 1");
    const double meanMotion = el.meanMotion / kRevPerDayToRadPerMinute;
    // Only the upper end has slack: a mean motion of exactly zero is refused.
    if (!(meanMotion > 0.0 && meanMotion <= kMeanMotionMaxRevPerDay + kSlack))
        return outOfRange("mean motion", meanMotion, "over 0 to 100 revolutions a day");
    return {};
}

}  // namespace orbilo
