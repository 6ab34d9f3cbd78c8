#pragma once
// Numbers typed into dialog fields, read the way the C library reads them
// ("%ld", "%f", "%lf": leading blanks, a sign, digits; the rest of the text
// is ignored). Text without a number yields nothing, so each caller decides
// what an unreadable field means. Non-finite values ("nan", "inf") do not
// count as numbers.
#include <optional>
#include <string>

namespace orbilo {

std::optional<long> parseLongField(const std::string& text);
std::optional<float> parseFloatField(const std::string& text);
std::optional<double> parseDoubleField(const std::string& text);

// A double formatted with a printf format such as "%.2f".
std::string formatField(const char* format, double value);

}  // namespace orbilo
