#pragma once
// Numbers typed into dialog fields and shown in them, the same in every
// locale: fields show "." and take "." or "," as the decimal separator.
//
// A field is read as "%ld", "%f" and "%lf" read it: leading blanks, a sign,
// digits, a fraction and an exponent; the rest of the text is ignored. Text
// without a number yields nothing, so each caller decides what an unreadable
// field means. Non-finite values ("nan", "inf") do not count as numbers.
#include <optional>
#include <string>

namespace orbilo {

std::optional<long> parseLongField(const std::string& text);
std::optional<float> parseFloatField(const std::string& text);
std::optional<double> parseDoubleField(const std::string& text);

// "%.Nf" and "%.Ng" as printf writes them in the C locale.
std::string fixedText(double value, int decimals);
std::string generalText(double value, int significantDigits);

}  // namespace orbilo
