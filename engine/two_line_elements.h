#pragma once
// The NORAD two-line element format: readers of its fixed-width fields and
// the parser that turns line 1 and line 2 into an ElementSet.
#include <cstdint>
#include <string_view>

#include "engine/element_set.h"

namespace orbilo {

// Every field reader works on the `width` characters that start at the
// 1-based `column` of `line` (the columns of the format). A field that runs
// past the end of the line is not numeric; the conversions read only the part
// of the field that lies inside the line. The conversions behave like the C
// library's in the "C" locale, whatever locale the process runs in.

// At least one digit, and no character other than digits, '+', '-', '.' and blank.
bool isNumericField(std::string_view line, int column, int width);
// Leading blanks skipped, then an optional sign and the digits up to the
// first other character; 0 when there are none.
long parseIntField(std::string_view line, int column, int width);
// The decimal number at the start of the field (after blanks); 0 when there is none.
double parseRealField(std::string_view line, int column, int width);
// The field read as the digits after a decimal point: "0001234" gives 0.0001234.
double parseFractionField(std::string_view line, int column, int width);
// The implied-decimal form: sign or blank, digits, exponent sign, exponent
// digit. " 12345-3" gives 0.12345e-3.
double parseExpField(std::string_view line, int column, int width);

// Fills `elements` from line 1 and line 2 as read from a file (a trailing
// line break may still be present). True when every required field was
// numeric. On failure the fields before the failing one have
// been written and the others are unchanged. Line numbers, classification,
// ephemeris type, the catalogue number of line 2 and the checksums are not
// examined.
bool parseTwoLineElements(ElementSet& elements, std::string_view line1, std::string_view line2);

// The five-character catalogue-number field at `column`: digits (blanks
// allowed, as in isNumericField), or the Alpha-5 form for numbers above
// 99999, a letter A-Z other than I and O followed by four digits, where
// A0000 = 100000 and Z9999 = 339999.
bool isCatalogueNumberField(std::string_view line, int column);
// The number of such a field; 0 when it is neither form.
int32_t parseCatalogueNumberField(std::string_view line, int column);

// True when the line has the shape of element line 1: "1 " at the start and
// every field that parseTwoLineElements requires of line 1 in its place.
bool isElementLine1(std::string_view line);

// Element-line units to the engine's: revolutions per day, per day squared
// and per day cubed to radians per minute, per minute squared and cubed.
constexpr double kRevPerDayToRadPerMinute = 0.004363323125;  // 2π / 1440
constexpr double kPerDay2ToPerMinute2 = 3.0300855034722226e-6;  // 2π / 1440²
constexpr double kPerDay3ToPerMinute3 = 2.1042260440779326e-9;  // 2π / 1440³

}  // namespace orbilo
