#pragma once
// Byte strings written as hex in tests, for golden file contents.
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbilo::test {

// "01 00 ff": pairs of hex digits; blanks are ignored.
inline std::vector<uint8_t> hexBytes(const std::string& hex) {
    std::string digits;
    for (char c : hex)
        if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
    if (digits.size() % 2 != 0) throw std::invalid_argument("odd number of hex digits");
    std::vector<uint8_t> out;
    for (size_t i = 0; i < digits.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// n zero bytes as hex.
inline std::string hexZeros(size_t n) { return std::string(2 * n, '0'); }

}  // namespace orbilo::test
